/*
 * Maps file ranges read-only with mmap. CreateFileMapping duplicates the file's descriptor,
 * MapFileView checks the range and records the view's length, and UnmapFileView looks that length
 * up again. A view stays valid after CloseFileMapping, since mmap does not need the descriptor
 * afterwards.
 */
#include "platform/mapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace platform {
namespace {

// munmap needs the length that only MapFileView knew, so the views are remembered here.
std::mutex g_viewsMutex;
// Callers must hold g_viewsMutex while they use the map.
std::map<const void*, size_t>& Views() {
  static std::map<const void*, size_t> views;
  return views;
}

}  // namespace

size_t AllocationGranularity() {
  static const size_t granularity = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  return granularity;
}

MappingHandle CreateFileMapping(FileHandle file) {
  if (file == kNoFile) return kNoMapping;
  const int fd = ::fcntl(file, F_DUPFD_CLOEXEC, 0);
  return fd < 0 ? kNoMapping : fd;
}

void CloseFileMapping(MappingHandle mapping) {
  if (mapping != kNoMapping) ::close(mapping);
}

const void* MapFileView(MappingHandle mapping, uint64_t offset, size_t length) {
  struct stat st;
  if (mapping == kNoMapping || length == 0 || offset % AllocationGranularity() != 0 || ::fstat(mapping, &st) != 0)
    return nullptr;
  const auto fileSize = static_cast<uint64_t>(st.st_size);
  // Subtracting avoids the overflow that offset + length could have. In a file of 10000 bytes,
  // offset 4096 allows a length of up to 5904.
  if (offset > fileSize || length > fileSize - offset) return nullptr;
  void* view = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, mapping, static_cast<off_t>(offset));
  if (view == MAP_FAILED) return nullptr;
  std::lock_guard lock(g_viewsMutex);
  Views()[view] = length;
  return view;
}

bool UnmapFileView(const void* address) {
  size_t length = 0;
  {
    std::lock_guard lock(g_viewsMutex);
    const auto it = Views().find(address);
    if (it == Views().end()) return false;
    length = it->second;
    // The entry goes before munmap: once unmapped, the address may be given to a view of another
    // thread, whose new entry would be erased instead.
    Views().erase(it);
  }
  return ::munmap(const_cast<void*>(address), length) == 0;
}

}  // namespace platform
