// The end of a page: a page break, or SED while a scene is replayed.
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/story/backlog_lines.h"
#include "script/scr_gui/story/game_commands.h"
#include "script/scr_gui/story/read_pages.h"
#include "script/scr_gui/story/save_menu_items.h"
#include "script/script_group.h"
#include "script/statement_kind.h"
#include "script/variables.h"

TextScript::ScriptStateNode* ExecutePageEnd(ScriptStateNode_App& node) {
  const bool pageBreak = node.kind == TextScript::kKindPageBreak;
  if (!pageBreak && !TextScript::g_replayMode) return node.Next();
  if (pageBreak) SetPageRead(TextScript::g_currentPage);
  { SaveMenuItemsEnabled saving; }
  // What a save made during the next page stores, and what a step back goes back to.
  TextScript::SnapshotVariables();
  KeepPageBacklog();
  if (!pageBreak) return nullptr;
  TextScript::g_currentPage = node.page;
  return node.Next();
}
