#pragma once
// The question box over the game: a question and the two answers "はい" and "いいえ", the one under
// the pointer in red. Only a click on an answer answers; the keyboard does not.
#include <cstdint>
#include <string_view>

// 1 for "はい", 0 for "いいえ". A ScriptException of a frame step leaves after the box is gone.
int32_t YesNoBox(std::u16string_view question);
