#pragma once
#include <string>
#include <string_view>

namespace platform {

// The path made absolute against the current folder ('\' turned into '/'); an absolute path is
// returned as it is. Nothing is resolved or checked.
std::u16string FullPathName(std::u16string_view path);

}  // namespace platform
