/*
 * Works out two base folders as UTF-16 paths, one from the kernel's link to the running binary and
 * the other from the environment.
 */
#include "platform/folders.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/utf8.h"

namespace platform {

std::u16string ExecutableFolder() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0) return u"./";
  path.resize(static_cast<size_t>(n));
  // Keeping rfind + 1 characters retains the slash, so "/opt/a/b" becomes "/opt/a/".
  return Utf8ToUtf16(path.substr(0, path.rfind('/') + 1));
}

std::u16string UserDataFolder() {
  std::string base;
  // A relative or empty XDG_DATA_HOME is passed over in favour of HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return Utf8ToUtf16(base) + u"/tovarin/kovani_trial";
}

}  // namespace platform
