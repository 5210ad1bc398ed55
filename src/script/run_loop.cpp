/*
 * Runs one script group statement by statement. Run picks the starting statement, executes it,
 * drives the wait task it may have left to its end and goes on at the statement Execute returned,
 * until that is null. Frame stepping and held input come in through the hooks, each of which may
 * be unset. Thrown errors and exceptions end the loop and become a report or a result code.
 */
#include "act/act.h"
#include "lib/exception.h"
#include "script/frame_hooks.h"
#include "script/script_exception.h"
#include "script/script_group.h"
#include "script/statement_kind.h"
#include "script/variables.h"

namespace TextScript {
namespace {

// Left Shift or keypad 7, left Ctrl: the player wants the task hurried.
constexpr uint32_t kHurryInputMask = 0x50000;
constexpr int32_t kActMessageHurry = 0x8000;

FrameHooks g_frameHooks;

}  // namespace

void SetFrameHooks(const FrameHooks& hooks) { g_frameHooks = hooks; }

ScriptStateNode* ScriptStateGroup::StartStatement(int32_t page) {
  if (page == kFirstStatement) return First();
  for (ScriptStateNode* node = First(); node; node = node->Next()) {
    if (node->kind != kKindPageBreak || node->page != page) continue;
    // A page break with nothing after it counts as not found and ends in the error below.
    if (!node->Next()) break;
    g_currentPage = page;
    return node->Next();
  }
  throw ScriptError2(page, u"再開できるページが見つかりません");
}

void ScriptStateGroup::DriveWaitTask() {
  while (waitTask) {
    RunACT(waitTask);
    if (g_frameHooks.waitFrame) g_frameHooks.waitFrame();
    const uint32_t held = g_frameHooks.heldInput ? g_frameHooks.heldInput() : 0;
    // A task that finished in this frame gets no hurry message; the next line deletes it instead.
    if (waitTask->state != kActStateFinished && (held & kHurryInputMask)) SendACT(waitTask, kActMessageHurry, 0, 0);
    if (waitTask->state == kActStateFinished) DropWaitTask();
  }
}

void ScriptStateGroup::DropWaitTask() {
  if (!waitTask) return;
  DeleteACT(waitTask);
  waitTask = nullptr;
}

int32_t ScriptStateGroup::Run(int32_t page) {
  Begin();
  // The task goes with every way out, the thrown ones included.
  struct WaitTaskRelease {
    ScriptStateGroup& group;
    ~WaitTaskRelease() { group.DropWaitTask(); }
  } release{*this};
  int32_t result = 0;
  try {
    for (ScriptStateNode* node = StartStatement(page); node;) {
      current = node;
      ScriptStateNode* next = node->Execute();
      // The wait ends before the next statement starts, so two statements' tasks do not overlap.
      DriveWaitTask();
      node = next;
    }
  } catch (const ScriptError2& error) {
    ReportScriptError(kRuntimeErrorFormat, file, error.line, error.Message());
  } catch (const ScriptError& error) {
    ReportScriptError(kRuntimeErrorFormat, file, error.line, ScriptErrorText(error.code));
  } catch (const ExceptionHandle&) {
    result = 0;
  } catch (const ScriptException& exception) {
    DropWaitTask();
    // Codes 0 and 1 become results 1 and 2, as 0 already stands for a normal end or a reported
    // error.
    if (exception.code == 0 || exception.code == 1) {
      SnapshotVariables();
      result = exception.code + 1;
    } else if (exception.code == 2) {
      result = kResultStepBack;
    }
  }
  EndRun();
  return result;
}

}  // namespace TextScript
