#pragma once
// Profile strings ("name.ini" files) with the Windows rules: section and key matched without
// regard to ASCII case, blanks around names and values trimmed, one pair of quotes around a value
// removed, values cut at 255 characters,
// the file kept in code page 932 with CR LF, every other line left as it was.
#include <string>
#include <string_view>

namespace platform {

constexpr size_t kProfileValueLimit = 255;

// The value of key in section, or fallback when the file, the section or the key is missing.
std::u16string ReadProfileString(std::u16string_view section, std::u16string_view key,
                                 std::u16string_view fallback, std::u16string_view path);

// Sets key in section, adding the section and the key where they are missing. False when the
// file cannot be written; the old file is then untouched.
bool WriteProfileString(std::u16string_view section, std::u16string_view key, std::u16string_view value,
                        std::u16string_view path);

}  // namespace platform
