/*
 * Cuts a path into drive, directory, name and extension, and joins such parts again. SplitPath
 * goes by the position of colon, separators and dot, and MakePath adds only the punctuation that a
 * part lacks. ReplacePathParts runs the two in turn with the given parts put in between.
 */
#include "lib/path_util.h"

namespace {

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

}  // namespace

PathParts SplitPath(std::u16string_view path) {
  PathParts parts;
  if (path.size() >= 2 && path[1] == u':') {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  size_t fileStart = 0;
  // Runs to the last separator, so a dot in a directory name cannot start the extension.
  for (size_t i = 0; i < path.size(); ++i)
    if (IsSeparator(path[i])) fileStart = i + 1;
  parts.directory = path.substr(0, fileStart);
  const std::u16string_view file = path.substr(fileStart);
  const size_t dot = file.rfind(u'.');
  // Without a dot, npos takes the whole file part; "a.tar.gz" gives "a.tar" and ".gz".
  parts.name = file.substr(0, dot);
  if (dot != std::u16string_view::npos) parts.extension = file.substr(dot);
  return parts;
}

std::u16string MakePath(const PathParts& parts) {
  std::u16string path;
  if (!parts.drive.empty()) {
    // "C" and "C:" both come out as "C:".
    path += parts.drive.substr(0, 1);
    path += u':';
  }
  path += parts.directory;
  if (!parts.directory.empty() && !IsSeparator(parts.directory.back())) path += u'/';
  path += parts.name;
  if (!parts.extension.empty() && parts.extension.front() != u'.') path += u'.';
  path += parts.extension;
  return path;
}

std::u16string ReplacePathParts(std::u16string_view path, std::optional<std::u16string_view> drive,
                                std::optional<std::u16string_view> directory, std::optional<std::u16string_view> name,
                                std::optional<std::u16string_view> extension) {
  PathParts parts = SplitPath(path);
  // A given but empty value removes its part; nullopt keeps it.
  if (drive) parts.drive = *drive;
  if (directory) parts.directory = *directory;
  if (name) parts.name = *name;
  if (extension) parts.extension = *extension;
  return MakePath(parts);
}
