#pragma once
// Splitting and joining paths as _wsplitpath and _wmakepath do, with '/' or '\' as separators.
#include <optional>
#include <string>
#include <string_view>

struct PathParts {
  std::u16string drive;      // "C:" or empty
  std::u16string directory;  // up to and including the last separator
  std::u16string name;
  std::u16string extension;  // from the last '.' of the file part, the dot included
};

PathParts SplitPath(std::u16string_view path);
std::u16string MakePath(const PathParts& parts);

// Splits path, replaces each part that is given, and joins the parts again.
std::u16string ReplacePathParts(std::u16string_view path, std::optional<std::u16string_view> drive,
                                std::optional<std::u16string_view> directory, std::optional<std::u16string_view> name,
                                std::optional<std::u16string_view> extension);
