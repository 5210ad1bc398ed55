// A text line, and TOF that closes the window after it.
#include "main/frame_step.h"
#include "main/speed_tables.h"
#include "script/message/mess_record.h"
#include "script/message/message_window.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/screen_fades.h"
#include "script/scr_gui/story/backlog_lines.h"
#include "script/scr_gui/story/game_commands.h"
#include "script/scr_gui/story/message_window_steps.h"
#include "script/script_exception.h"
#include "script/statement_kind.h"

namespace {

// What a text line's kind reads while it runs the voices beside it, so that they play.
constexpr uint8_t kKindLinePlayingVoices = 0xFF;

void TextAbortCallback(intptr_t) {
  if (g_settingsChanged & kChangedFont) throw ScriptException{kScriptReprintLine};
}

void PlayVoicesBeside(ScriptStateNode_App& line) {
  line.kind = kKindLinePlayingVoices;
  struct Restore {
    ScriptStateNode_App& line;
    ~Restore() { line.kind = TextScript::kKindText; }
  } restore{line};
  for (TextScript::ScriptStateNode* beside : {line.Prev(), line.Next()})
    if (beside && beside->kind == TextScript::kKindVoi) beside->Execute();
}

// The wait of the text speed after each character, cut short when the font changes.
void PrepareCharacterWaits(TextScript::DxMessBase& view) {
  view.m_charWait = static_cast<uint32_t>(g_messageWindow->m_textSpeedBase * g_textSpeed / 100);
  view.m_charCallback = &TextAbortCallback;
  view.m_charCallbackArg = 0;
  view.m_waitsOn = 1;
}

// Character by character; a font change starts the line again in the new font.
void WriteByCharacter(TextScript::DxMessBase& view, uint32_t colour, std::u16string_view text) {
  for (;;) {
    TextScript::MessRecordList records;
    TextScript::BuildMessRecords(records.data(), records.capacity(), text);
    view.SetColor(colour);
    PrepareCharacterWaits(view);
    try {
      if (!StartsOnFirstLine(text)) {
        view.PrintText(colour, 0, u"\n", nullptr, 0);
        PrepareCharacterWaits(view);
      }
      view.ProcessRecords(records.data());
      return;
    } catch (const ScriptException& exception) {
      if (exception.code != kScriptReprintLine) throw;
    }
    view.Clear(0);
    view.SetCursor(0, 0);
    ApplyMessageFontAgain(view);
  }
}

}  // namespace

TextScript::ScriptStateNode* ExecuteTextLine(ScriptStateNode_App& node) {
  ShowPendingPicture();
  OpenMessageWindow();
  PlayVoicesBeside(node);
  TextScript::DxMessBase& view = *g_messageWindow->m_textView;
  view.Clear(0);
  WaitFrame();
  view.SetCursor(0, 0);
  view.m_holdDelay = static_cast<uint32_t>(g_autoWait);
  const uint32_t colour = view.GetColor();
  const std::u16string_view text = node.ArgText(0);
  AppendBacklogEntry({ExpandHeroNames(text), LineVoice(node)});
  if (g_settingsChanged & kChangedFont) ApplyMessageFontAgain(view);
  view.SetFlags(view.GetFlags() | DxDraw::kTextAntiAlias);
  struct HasText {
    ~HasText() { g_pageHasText = 1; }
  } hasText;
  if (g_skipMode != 0)
    PrintLineAtOnce(view, colour, text);
  else
    WriteByCharacter(view, colour, text);
  return node.Next();
}

TextScript::ScriptStateNode* ExecuteTextOff(ScriptStateNode_App& node) {
  CloseMessageWindow();
  g_pageHasText = 0;
  return node.Next();
}
