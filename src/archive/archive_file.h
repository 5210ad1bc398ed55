#pragma once
// The member file: the stored bytes of one member through a file handle of its own.
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/archive_interfaces.h"
#include "lib/combase/com_impl.h"
#include "lib/combase/com_ptr.h"

class CArchiveFile final : public CComImpl<IArchiveFile> {
 public:
  // Takes over handle and a reference of its own to owner; the member is [start, start + size).
  CArchiveFile(IArchive* owner, std::u16string_view path, platform::FileHandle handle, uint64_t start,
               uint64_t size);

  // Also answers IArchive with its owner.
  HRESULT QueryInterface(REFIID iid, void** out) override { return QueryInterfaceAlso(iid, out, owner_.get()); }

  uint64_t GetSize() override { return size_; }
  int64_t Seek(int64_t offset, uint32_t origin) override;
  int64_t Tell() override;
  uint64_t Read(void* buffer, uint64_t count) override;
  IArchiveFile* Clone() override;
  platform::FileHandle GetHandle() override { return handle_; }
  uint64_t GetRawPosition() override { return start_ + position_; }
  platform::MappingHandle CreateMapping() override;
  const void* MapView(platform::MappingHandle mapping, uint64_t offset, size_t size) override;
  bool UnmapView(const void* address) override;

 private:
  ~CArchiveFile() override;

  ComPtr<IArchive> owner_;
  std::u16string path_;
  platform::FileHandle handle_;
  uint64_t start_;
  uint64_t size_;
  uint64_t position_ = 0;
};
