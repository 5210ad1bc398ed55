#pragma once
// The three decoders behind ICompressedFile: stored (CFlatFile), zlib (CZipFile) and LZSS
// (CEggFile). Each holds a reference to its member file and reads the whole member on every ReadAll.
#include <cstdint>

#include "archive/archive_interfaces.h"
#include "lib/combase/com_impl.h"
#include "lib/combase/com_ptr.h"

class CDecodedFile : public CComImpl<ICompressedFile> {
 public:
  // Also answers IArchiveFile with the member file.
  HRESULT QueryInterface(REFIID iid, void** out) override { return QueryInterfaceAlso(iid, out, inner_.get()); }

  uint64_t GetSize() override { return decodedSize_; }
  uint64_t GetStoredSize() override { return inner_->GetSize(); }

 protected:
  // Takes a reference of its own to inner.
  CDecodedFile(IArchiveFile* inner, uint64_t decodedSize);
  ~CDecodedFile() override = default;

  ComPtr<IArchiveFile> inner_;
  uint64_t decodedSize_;
};

class CFlatFile final : public CDecodedFile {
 public:
  explicit CFlatFile(IArchiveFile* inner) : CDecodedFile(inner, inner->GetSize()) {}
  uint64_t ReadAll(void* destination) override;
};

class CZipFile final : public CDecodedFile {
 public:
  // Members of this size or more are inflated through an input buffer of this size.
  static constexpr uint64_t kInputChunk = 0x20000;

  CZipFile(IArchiveFile* inner, uint64_t decodedSize) : CDecodedFile(inner, decodedSize) {}
  // The decoded bytes when the stream ends or fills the decoded size; 0 on a zlib error or when
  // the member ends first.
  uint64_t ReadAll(void* destination) override;
};

class CEggFile final : public CDecodedFile {
 public:
  CEggFile(IArchiveFile* inner, uint64_t decodedSize) : CDecodedFile(inner, decodedSize) {}
  // 0 when the member cannot be read whole.
  uint64_t ReadAll(void* destination) override;
};
