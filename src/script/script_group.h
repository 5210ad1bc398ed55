#pragma once
// One compiled script: its statement list, the compiler's state while it is compiled, the
// "iv.txt" tables and the state of a run. The game derives its own group and overrides the
// virtual operations (statement creation, run, notification).
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/list.h"
#include "script/iv_table.h"
#include "script/script_error.h"
#include "script/script_node.h"

struct ACT;

namespace TextScript {

// The page being read; set when a run starts at a page and by the game at every page end.
extern int32_t g_currentPage;
// Non-zero while a scene plays from the scene replay; PST and PJP are skipped then.
extern int32_t g_replayMode;

class ScriptStateGroup : public CDoubleListGroup<ScriptStateGroup, ScriptStateNode> {
 public:
  static constexpr int32_t kPushBackCapacity = 4;
  static constexpr uint8_t kPushBackEmptySlot = 0xFF;
  static constexpr int32_t kFirstStatement = -1;
  // What Run returns for a step back: only the game's own Run sees it, and starts the page again.
  static constexpr int32_t kResultStepBack = 3;

  ScriptStateGroup();
  ~ScriptStateGroup() override;

  // A new statement with the compiler's current line, not yet in the list.
  virtual ScriptStateNode* CreateNode();
  // Prepares a run: page 0, judge operands created as variables, the script's title recorded.
  virtual void Begin();
  // Called when a run ends with a result.
  virtual void EndRun();
  // Runs from the first statement (kFirstStatement) or from the page break of the given page.
  // Returns 0 (ran to its end, or stopped on an error object), 1 (back to the title), 2 (load) or
  // kResultStepBack.
  // A script error leaves as the error object of type 0.
  virtual int32_t Run(int32_t page);
  virtual intptr_t Notify(int32_t code, intptr_t a, intptr_t b);

  // Compiles Shift-JIS source (a first byte 0 opens a 128-byte header) onto the end of the list.
  // fileName is in code page 932. Returns 0; errors leave as the error object of type 0.
  int32_t Compile(std::string_view source, std::string_view fileName);
  // Reads "iv.txt" into the two tables, appending; errors leave as the error object of type 0.
  void LoadIvTable(std::string_view text, std::u16string_view fileName);

  // The page break in front of the first label of that name (ASCII case ignored); NULL when
  // there is none; a label without a page break in front of it is a script error.
  ScriptStateNode* FindLabel(std::u16string_view name);
  // FindLabel, with a missing label as a script error (line 0: the statement puts in its own).
  ScriptStateNode* JumpTarget(std::u16string_view label);
  // The page break in front of the label chosen by the judge records of that id, else by
  // jump-table entry id.
  ScriptStateNode* IvJump(int32_t id);

  std::u16string file;
  // The lexer's state.
  int32_t line = 1;
  const uint8_t* cursor = nullptr;
  const uint8_t* source = nullptr;
  const uint8_t* sourceEnd = nullptr;
  uint8_t pushBack[kPushBackCapacity];
  int32_t pushBackCount = 0;

  int32_t errorLine = 0;
  int32_t errorCode = 0;
  ScriptError2 lastError;

  IVJUMPTABLEGROUP jumpTable;
  IVJUDGETABLEGROUP judgeTable;
  ACT* waitTask = nullptr;  // a task the run drives to its end between statements
  ScriptStateNode* current = nullptr;

 protected:
  // A statement of the derived group's own class, stamped with the compiler's current line.
  template <class Node>
  Node* NewNode() const {
    auto* node = new Node;
    node->line = static_cast<uint16_t>(line);
    return node;
  }

 private:
  ScriptStateNode* StartStatement(int32_t page);
  void DriveWaitTask();
  void DropWaitTask();
};

}  // namespace TextScript
