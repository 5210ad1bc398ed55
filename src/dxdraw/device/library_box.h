#pragma once
// The boxes in which the picture libraries report errors. Called from inside the libraries' C
// frames, so it never lets an exception out.
#include <cstdint>
#include <string_view>

namespace DxDraw {

// Shows the library's message (ASCII or UTF-8) followed by suffix.
void ShowLibraryBox(std::u16string_view caption, const char* message, std::u16string_view suffix,
                    uint32_t style) noexcept;

}  // namespace DxDraw
