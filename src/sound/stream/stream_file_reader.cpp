/*
 * Reads a stream's bytes from a file on disk. Open asks for the size once and GetSize answers from
 * that copy, while the handle carries the position that Read and Seek move. A handle of kNoFile
 * marks the reader as closed, so Close can be called at any time.
 */
#include "platform/file.h"
#include "sound/stream/no_interface_impl.h"
#include "sound/stream/stream_reader.h"

namespace {

class CStreamFileReader final : public CNoInterfaceImpl<IStreamReader> {
 public:
  bool Open(std::u16string_view name) override {
    Close();
    handle_ = platform::OpenFileForRead(name);
    if (handle_ == platform::kNoFile) return false;
    const int64_t size = platform::GetFileSize(handle_);
    // A file whose size cannot be told counts as not opened, and Close gives its handle back.
    if (size < 0) {
      Close();
      return false;
    }
    size_ = static_cast<uint64_t>(size);
    return true;
  }

  int32_t Close() override {
    if (handle_ != platform::kNoFile) platform::CloseFile(handle_);
    handle_ = platform::kNoFile;
    size_ = 0;
    return 1;
  }

  uint32_t Read(void* buffer, uint32_t count) override {
    if (handle_ == platform::kNoFile) return 0;
    const int64_t read = platform::ReadFile(handle_, buffer, count);
    // A failed read looks the same as the end of the file.
    return read < 0 ? 0 : static_cast<uint32_t>(read);
  }

  int64_t Seek(int64_t offset, uint32_t origin) override {
    if (handle_ == platform::kNoFile || origin > 2) return -1;
    return platform::SeekFile(handle_, offset, static_cast<platform::SeekOrigin>(origin));
  }

  // Moving by 0 from the current position returns that position unchanged.
  int64_t Tell() override { return Seek(0, 1); }
  uint64_t GetSize() override { return size_; }

 private:
  ~CStreamFileReader() override { Close(); }

  platform::FileHandle handle_ = platform::kNoFile;
  uint64_t size_ = 0;
};

}  // namespace

IStreamReader* CreateStreamFileReader() { return new CStreamFileReader(); }
