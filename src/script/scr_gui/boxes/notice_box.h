#pragma once
// The notice over the game: one line in a box ("セーブしました" after a quick save) for a while.
#include <cstdint>
#include <string_view>

// Opens once no key or button is held, then stays ms milliseconds or until a click, decide or
// cancel. A ScriptException of a frame step leaves after the box is gone.
void NoticeBox(std::u16string_view text, uint32_t ms);
