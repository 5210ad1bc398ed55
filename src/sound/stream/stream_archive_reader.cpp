/*
 * Lets a stream decoder read one archive member through the byte-source interface. Open replaces
 * the current member, and the other calls forward to it or give 0 or -1 while none is open. The
 * archive reference taken at construction is held until destruction, so the reader can open one
 * member after another.
 */
#include "archive/archive_interfaces.h"
#include "sound/stream/no_interface_impl.h"
#include "sound/stream/stream_reader.h"

namespace {

// Streams a member's stored bytes: a member stored compressed delivers what is stored, which
// the decoder then refuses.
class CStreamArchiveReader final : public CNoInterfaceImpl<IStreamReader> {
 public:
  explicit CStreamArchiveReader(IArchive* archive) : archive_(archive->GetSelf()) {}

  bool Open(std::u16string_view name) override {
    Close();
    member_ = archive_->OpenFile(name);
    return member_ != nullptr;
  }

  int32_t Close() override {
    if (member_) member_->Release();
    member_ = nullptr;
    return 1;
  }

  uint32_t Read(void* buffer, uint32_t count) override {
    if (!member_) return 0;
    const int64_t position = member_->Tell();
    // At or past the end, or with the position unknown, the member is not asked, and the caller
    // sees a plain end of data.
    if (position < 0 || static_cast<uint64_t>(position) >= member_->GetSize()) return 0;
    return static_cast<uint32_t>(member_->Read(buffer, count));
  }

  int64_t Seek(int64_t offset, uint32_t origin) override { return member_ ? member_->Seek(offset, origin) : -1; }
  int64_t Tell() override { return member_ ? member_->Tell() : -1; }
  uint64_t GetSize() override { return member_ ? member_->GetSize() : 0; }

 private:
  ~CStreamArchiveReader() override {
    // The member is released before the archive it came from.
    Close();
    archive_->Release();
  }

  IArchive* const archive_;
  IArchiveFile* member_ = nullptr;
};

}  // namespace

IStreamReader* CreateStreamArchiveReader(IArchive* archive) {
  return archive ? new CStreamArchiveReader(archive) : nullptr;
}
