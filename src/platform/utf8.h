#pragma once
// UTF-16 text to and from UTF-8, the encoding of this system's file names and of the error stream.
#include <string>
#include <string_view>

namespace platform {

// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// Bytes that are not UTF-8 become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);

}  // namespace platform
