/*
 * Runs one statement: Execute wraps ExecuteGame, which picks the command function by kind and
 * returns the statement that function chose. The wrapper adds the source line to script errors, or
 * logs it for other error objects, and then lets them go on to the caller. A new game command
 * needs its case here, or its kind reaches the engine's Execute.
 */
#include "script/scr_gui/story/script_node_app.h"

#include "lib/debug.h"
#include "lib/exception.h"
#include "script/scr_gui/choices/choice_commands.h"
#include "script/scr_gui/page_end/page_end.h"
#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/story/game_commands.h"
#include "script/script_error.h"
#include "script/statement_kind.h"

// The pool hands out cells at its own fixed alignment, so a member with a stricter one has to stop
// the build here.
static_assert(alignof(ScriptStateNode_App) <= FixedBlockPool::kCellAlignment);

FixedBlockPool& g_pool32 = ProgramPool<ScriptStateNode_App>();

// The cast is unchecked: these statements must belong to a ScriptStateGroup_App.
ScriptStateGroup_App* ScriptStateNode_App::AppGroup() const { return static_cast<ScriptStateGroup_App*>(Group()); }

TextScript::ScriptStateNode* ScriptStateNode_App::Execute() {
  try {
    return ExecuteGame();
  } catch (TextScript::ScriptError2& error) {
    // A choice reports the line of the item chosen, which it puts in itself.
    if (kind != TextScript::kKindSel) error.line = line;
    // Rethrows the same object, so the line set through the reference travels with it.
    throw;
  } catch (TextScript::ScriptError& error) {
    error.line = line;
    throw;
  } catch (const ExceptionHandle& error) {
    // The run loop ends the run on it without a word; the line tells where it came from.
    if (error.type != ExceptionHandle::kTypeQuiet)
      DebugPrintf(u"%s(%d): Error: %s\n", Group()->file, static_cast<int32_t>(line), error.Message());
    throw;
  }
}

TextScript::ScriptStateNode* ScriptStateNode_App::ExecuteGame() {
  using namespace TextScript;
  switch (kind) {
    case kKindText:
      return ExecuteTextLine(*this);
    case kKindTof:
      return ExecuteTextOff(*this);
    case kKindGrp:
      return ExecuteGraphic(*this);
    case kKindChr:
    case kKindChl:
      return ExecuteCharacter(*this);
    case kKindSel:
      return ExecuteChoiceMenu(*this);
    case kKindSsl:
      return ExecuteTurnScreen(*this);
    case kKindEnd0:
    case kKindEnd1:
    case kKindEnd2:
      // Needs no break: the function is declared noreturn and leaves by an exception, so control
      // does not run on into the flash.
      ExecuteEnding(*this);
    case kKindFls:
      return ExecuteFlash(*this);
    case kKindWav:
    case kKindVoi:
      return ExecuteMusicOrVoice(*this);
    case kKindS1a:
    case kKindS1b:
    case kKindS1m:
    case kKindS2a:
    case kKindS2b:
    case kKindS2m:
      return ExecuteSoundEffect(*this);
    case kKindSfs:
      return ExecuteSceneFlag(*this);
    case kKindSed:
    case kKindPageBreak:
      return ExecutePageEnd(*this);
    default:
      return ScriptStateNode::Execute();
  }
}
