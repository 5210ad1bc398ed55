#include "script/scr_gui/page_end/page_end.h"

#include "main/frame_step.h"
#include "script/message/message_window.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/page_end/click_wait.h"
#include "script/scr_gui/page_end/page_advance.h"
#include "script/scr_gui/story/backlog_lines.h"
#include "script/scr_gui/story/debug_jump.h"
#include "script/scr_gui/story/message_window_steps.h"
#include "script/scr_gui/story/read_pages.h"
#include "script/scr_gui/story/save_menu_items.h"
#include "script/script_group.h"
#include "script/statement_kind.h"
#include "script/variables.h"

namespace {

// The page's text waits for the player unless skip or auto mode lets it pass, then goes.
void EndPageText(int32_t nextPage) {
  TextScript::DxMessBase& view = *g_messageWindow->m_textView;
  const bool click = AwaitsClick(nextPage, view.m_holdDelay);
  LightWindowButton(kButtonSkip, g_skipMode != 0);
  LightWindowButton(kButtonAuto, g_autoMode != 0);
  if (click) ClickWait(nextPage);
  view.Clear(0);
  WaitFrame();
  g_pageHasText = 0;
}

}  // namespace

TextScript::ScriptStateNode* ExecutePageEnd(ScriptStateNode_App& node) {
  const bool pageBreak = node.kind == TextScript::kKindPageBreak;
  if (!pageBreak && !TextScript::g_replayMode) return node.Next();
  if (pageBreak) SetPageRead(TextScript::g_currentPage);
  {
    SaveMenuItemsEnabled saving;
    if (g_pageHasText) EndPageText(node.page);
  }
  // What a save made during the next page stores, and what a step back goes back to.
  TextScript::SnapshotVariables();
  KeepPageBacklog();
  if (!pageBreak) return nullptr;
  TextScript::g_currentPage = node.page;
  return TakePendingDebugJump(node, node.Next());
}
