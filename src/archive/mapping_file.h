#pragma once
// A read-only memory view of one member, aligned down to the allocation granularity so that any
// offset can be mapped.
#include <cstdint>

#include "archive/archive_interfaces.h"
#include "lib/combase/com_impl.h"
#include "lib/combase/com_ptr.h"

class CMappingFile final : public CComImpl<IMappingFile> {
 public:
  // Takes a reference of its own to inner.
  explicit CMappingFile(IArchiveFile* inner);

  // Also answers IArchiveFile with the member file.
  HRESULT QueryInterface(REFIID iid, void** out) override { return QueryInterfaceAlso(iid, out, inner_.get()); }

  uint64_t GetSize() override { return inner_->GetSize(); }
  const void* MapView(uint64_t offset, uint32_t size) override;
  IMappingFile* Clone() override;

 private:
  ~CMappingFile() override;
  void Unmap();

  ComPtr<IArchiveFile> inner_;
  platform::MappingHandle m_hMap;
  uint64_t base_;
  const void* view_ = nullptr;
};
