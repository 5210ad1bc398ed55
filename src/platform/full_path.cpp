/*
 * Puts the current folder in front of a converted path unless that already starts with '/'; an
 * empty path gives the folder with a trailing '/'.
 */
#include "platform/full_path.h"

#include <unistd.h>

#include <memory>

#include "platform/file.h"
#include "platform/utf8.h"

namespace platform {

std::u16string FullPathName(std::u16string_view path) {
  std::u16string full = Utf8ToUtf16(NativePath(path));
  if (!full.empty() && full.front() == u'/') return full;
  // getcwd allocates this buffer with malloc, hence free as the deleter.
  const std::unique_ptr<char, decltype(&::free)> cwd(::getcwd(nullptr, 0), &::free);
  if (!cwd) return full;
  std::u16string folder = Utf8ToUtf16(cwd.get());
  if (folder.empty() || folder.back() != u'/') folder += u'/';
  return folder + full;
}

}  // namespace platform
