/*
 * Thin helpers over the platform's file calls: seeking, creating and loading a whole file into
 * memory. The loader has a single exit after opening, so the handle is closed on success and
 * failure alike.
 */
#include "lib/file_util.h"

#include <memory>

int64_t Seek64(platform::FileHandle handle, int64_t offset, uint32_t method) {
  // Any method other than current or end counts from the beginning.
  const platform::SeekOrigin origin = method == FILE_CURRENT ? platform::SeekOrigin::kCurrent
                                      : method == FILE_END   ? platform::SeekOrigin::kEnd
                                                             : platform::SeekOrigin::kBegin;
  return platform::SeekFile(handle, offset, origin);
}

platform::FileHandle CreateFileForWrite(std::u16string_view path) { return platform::CreateFileForWriting(path); }

uint8_t* ReadWholeFile(std::u16string_view path, uint8_t* buffer, size_t bufferSize, size_t* size) {
  const platform::FileHandle file = platform::OpenFileForRead(path);
  if (file == platform::kNoFile) return nullptr;
  const int64_t fileSize = platform::GetFileSize(file);
  uint8_t* result = nullptr;
  // The negative size is ruled out first, since the unsigned cast would turn it into a huge value.
  if (fileSize >= 0 && (buffer == nullptr || static_cast<uint64_t>(fileSize) <= bufferSize)) {
    const auto bytes = static_cast<size_t>(fileSize);
    // An empty file still gets one byte, so success never looks like the NULL of a failure.
    std::unique_ptr<uint8_t[]> owned(buffer ? nullptr : new (std::nothrow) uint8_t[bytes == 0 ? 1 : bytes]);
    uint8_t* target = buffer ? buffer : owned.get();
    if (target && platform::ReadFile(file, target, bytes) == fileSize) {
      if (size) *size = bytes;
      owned.release();
      result = target;
    }
  }
  platform::CloseFile(file);
  return result;
}
