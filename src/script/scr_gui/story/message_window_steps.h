#pragma once
// Steps on the game's message window that the text line, TOF and the page end share.
#include <cstdint>
#include <string_view>

namespace TextScript {
class DxMessBase;
}

// Opens g_messageWindow unless it is shown, and runs its animation to the end.
void OpenMessageWindow();
// Closes it unless it is hidden, likewise.
void CloseMessageWindow();
// The font of the settings again, at the view's present size, after a change in the dialog; the
// change is taken.
void ApplyMessageFontAgain(TextScript::DxMessBase& view);

// A speaker's line ("【" first) starts on the window's first line; any other text on the second.
bool StartsOnFirstLine(std::u16string_view text);
// Whether a text still holds "#1" and "#2" for the hero's names, or has them filled in already (a
// backlog line), in which case a "#1" inside a name stays as it is.
enum class HeroNames { kFillIn, kFilledIn };
// The text without waits, from the line where it starts.
void PrintLineAtOnce(TextScript::DxMessBase& view, uint32_t colour, std::u16string_view text,
                     HeroNames names = HeroNames::kFillIn);

// A window button lit (skip or auto mode on, or under the pointer) or at its normal level.
void LightWindowButton(int32_t button, bool lit);

// A choice with TextSkip2 on ends skip mode, or auto mode when the player was not skipping.
void EndSkipOrAutoForChoice();
