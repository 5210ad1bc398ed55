/*
 * Works on the window and modes that g_messageWindow, g_settings and the skip and auto flags hold,
 * so that the callers share one way to open, print and light buttons. Printing picks the starting
 * line first, then sends the text either through PrintText or, when names are already filled in,
 * as plain character records that nothing expands.
 */
#include "script/scr_gui/story/message_window_steps.h"

#include <algorithm>

#include "main/settings.h"
#include "script/message/mess_record.h"
#include "script/message/message_window.h"
#include "script/scr_gui/game_state.h"

namespace {

constexpr char16_t kSpeakerBracket = u'【';

}  // namespace

void OpenMessageWindow() {
  if (!g_messageWindow->IsShown()) g_messageWindow->Open();
}

void CloseMessageWindow() {
  if (g_messageWindow->IsShown()) g_messageWindow->Close();
}

void ApplyMessageFontAgain(TextScript::DxMessBase& view) {
  const POINT pitch = view.GetCharPitch();
  // The second argument is what the vertical pitch has beyond the horizontal one: a pitch of 24 by
  // 32 gives 24 and 8.
  view.SetFont(pitch.x, pitch.y - pitch.x, g_settings.FontName);
  // Clears this one bit only; other changes noted in g_settingsChanged stay pending.
  g_settingsChanged &= ~kChangedFont;
}

bool StartsOnFirstLine(std::u16string_view text) { return !text.empty() && text.front() == kSpeakerBracket; }

void PrintLineAtOnce(TextScript::DxMessBase& view, uint32_t colour, std::u16string_view text, HeroNames names) {
  if (!StartsOnFirstLine(text)) view.PrintText(colour, 0, u"\n", nullptr, 0);
  if (names == HeroNames::kFillIn) {
    view.PrintText(colour, 0, text, nullptr, 0);
    return;
  }
  // One record a unit, as they stand; a backlog line fits the list whole.
  TextScript::MessRecordList records;
  // Stops one short of the capacity, which leaves room for the end mark that DrawRecords, given no
  // count, has to find.
  const size_t count = std::min(text.size(), records.capacity() - 1);
  for (size_t i = 0; i < count; ++i) records.data()[i] = TextScript::MessRecord{TextScript::kMessChar, text[i]};
  view.DrawRecords(colour, 0, records.data(), nullptr, 0);
}

void LightWindowButton(int32_t button, bool lit) {
  DxDraw::DxSprite* sprite = g_messageWindow->m_buttons[button];
  sprite->m_blend.level = lit ? kButtonLevelLit : kButtonLevelNormal;
  sprite->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
}

void EndSkipOrAutoForChoice() {
  if (!g_settings.TextSkip2) return;
  // Skip is tested first, so with both modes on only skip ends and auto stays set.
  if (g_skipMode != 0) {
    g_skipMode = 0;
    LightWindowButton(kButtonSkip, false);
  } else if (g_autoMode != 0) {
    g_autoMode = 0;
    LightWindowButton(kButtonAuto, false);
  }
}
