#include <cstring>
#include <memory>
#include <new>

#include "archive/archive.h"
#include "lib/combase/com_ptr.h"

namespace {

// Decodes the member into destination (or a new buffer of the decoded size + extra bytes) and
// stores the bytes really decoded; the rest of the decoded size is zeroed, so nothing of the
// buffer is left undefined.
uint8_t* LoadMember(IArchive* archive, std::u16string_view path, uint8_t* destination, size_t capacity,
                    size_t extra, uint64_t* decoded) {
  if (!archive) return nullptr;
  ComPtr<ICompressedFile> file(archive->OpenCompressed(path));
  if (!file) return nullptr;
  const uint64_t size = file->GetSize();
  if (size > UINT32_MAX) return nullptr;
  const size_t needed = static_cast<size_t>(size) + extra;
  if (destination && needed > capacity) return nullptr;
  std::unique_ptr<uint8_t[]> owned(destination ? nullptr : new (std::nothrow) uint8_t[needed == 0 ? 1 : needed]);
  uint8_t* buffer = destination ? destination : owned.get();
  if (!buffer) return nullptr;
  *decoded = file->ReadAll(buffer);
  std::memset(buffer + *decoded, 0, size - *decoded);
  owned.release();
  return buffer;
}

}  // namespace

uint8_t* LoadArchiveFile(IArchive* archive, std::u16string_view path, uint8_t* destination, size_t capacity,
                         uint32_t* size) {
  uint64_t decoded = 0;
  uint8_t* buffer = LoadMember(archive, path, destination, capacity, 0, &decoded);
  if (buffer && size) *size = static_cast<uint32_t>(decoded);
  return buffer;
}

char* LoadArchiveText(IArchive* archive, std::u16string_view path, char* destination, size_t capacity,
                      uint32_t* size) {
  uint64_t decoded = 0;
  uint8_t* buffer = LoadMember(archive, path, reinterpret_cast<uint8_t*>(destination), capacity, 1, &decoded);
  if (!buffer) return nullptr;
  buffer[decoded] = 0;
  if (size) *size = static_cast<uint32_t>(decoded);
  return reinterpret_cast<char*>(buffer);
}
