/*
 * Compiles short scripts from text, runs them through a group's Run and checks what the run loop
 * leaves behind. The main evidence is TestNode::executed, where a text line appears as its own
 * text and another statement as its kind number, so skipped, jumped and repeated statements can be
 * read off one string. The result of Run, the count of end hooks, the debug output and the global
 * variable table give the rest. TestNode::action lets a test throw or start a wait task from
 * inside a statement. Tests that run several scripts reset the globals between them, because trace
 * and variables belong to no group.
 */
#include <gtest/gtest.h>

#include <climits>

#include "act/act.h"
#include "lib/exception.h"
#include "platform/debug_output.h"
#include "script/file_history.h"
#include "script/script_exception.h"
#include "script/statement_kind.h"
#include "script/variables.h"
#include "script_fixture.h"

namespace script_test {
namespace {

using namespace TextScript;

class RunLoopTest : public ScriptTest {
 protected:
  int32_t RunText(std::u16string_view text, int32_t page = ScriptStateGroup::kFirstStatement) {
    CompileText(group, text);
    return group.Run(page);
  }

  // Runs then before each text line.
  static void OnText(std::function<void()> then) {
    // The function is captured by value because the action is stored and called later, during Run,
    // when this call has long returned.
    TestNode::action = [then](TestNode& node) {
      if (node.kind == kKindText) then();
    };
  }

  static int32_t Value(std::u16string_view name) {
    const VariableRecord* record = FindVariable(g_variableTable, VariableRecord::kTypeInteger, name);
    // A name without a record gives INT32_MIN, so a test that expects 0 also proves that the
    // variable exists.
    return record ? record->value : INT32_MIN;
  }

  // The test framework builds a new fixture for each test, so statements and endRuns never carry
  // over from another test.
  TestGroup group;
};

TEST_F(RunLoopTest, RunsToTheEndStatement) {
  EXPECT_EQ(RunText(u"あ\n"), 0);
  EXPECT_EQ(TestNode::executed, u"あ 0");
  EXPECT_EQ(group.endRuns, 1);
}

// Blank lines split the script into pages 0 to 2. Starting on page 2 leaves no 34 in the trace, so
// the run begins behind the page break. Starting on page 1 passes the next break, which shows up
// as the 34 between い and う.
TEST_F(RunLoopTest, StartsAfterThePageBreakOfThePage) {
  CompileText(group, u"あ\n\nい\n\nう\n");
  EXPECT_EQ(group.Run(2), 0);
  EXPECT_EQ(TestNode::executed, u"う 0");
  EXPECT_EQ(g_currentPage, 2);
  // The trace grows across runs, so it has to be emptied before the second one.
  TestNode::executed.clear();
  EXPECT_EQ(group.Run(1), 0);
  EXPECT_EQ(TestNode::executed, u"い 34 う 0");
}

// The leading blank line runs as 34 and .LAB as 5. After the jump, 15, the trace goes on with 34 5
// and not with 5 alone, so the target is the break in front of the label; い is missing because it
// was jumped over. The jump names b and the label is B, so case does not matter.
TEST_F(RunLoopTest, JumpLandsOnThePageBreakBeforeTheLabel) {
  EXPECT_EQ(RunText(u"\n.LAB a\nあ\n.JMP b\nい\n\n.LAB B\nう\n"), 0);
  EXPECT_EQ(TestNode::executed, u"34 5 あ 15 34 5 う 0");
}

// Two .CLM lines leave a single 12: the first one handles its neighbour too, and the loop goes on
// at .DOF, 23.
TEST_F(RunLoopTest, ClmRunIsPassedOverWhole) {
  EXPECT_EQ(RunText(u".CLM あ\n.CLM い\n.DOF\nう\n"), 0);
  EXPECT_EQ(TestNode::executed, u"12 23 う 0");
}

// The page is handed to Run; line and message are what the exception must carry. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct RuntimeErrorCase {
  const char* name;
  std::u16string source;
  int32_t page;
  int32_t line;
  std::u16string message;
};

// Found by the test framework through argument-dependent lookup, so a failing case is printed by
// name and not as raw bytes.
void PrintTo(const RuntimeErrorCase& c, std::ostream* os) { *os << c.name; }

// A failing statement reports one more than its place counted from 1: .JMP NOPE stands second and
// gives 3. A wrong number of .RJP lines is reported at the first of them, hence 2 for both counts.
// MissingPage asks for page 3 of a script whose pages are 0 to 2.
std::vector<RuntimeErrorCase> RuntimeErrorCases() {
  // Too few and too many targets give the same message, since the statement needs exactly three.
  const std::u16string rjp = u"RJP: ジャンプ先を３つ指定してください。";
  return {
      {"MissingPage", u"あ\n\nい\n\nう\n", 3, 3, u"再開できるページが見つかりません"},
      {"MissingLabel", u"あ\n.JMP NOPE\n", -1, 3, u"ラベルが見つかりません。[NOPE]"},
      {"LabelWithoutPageBreak", u"あ\n.LAB A\n.JMP A\n", -1, 4, u"ラベルの直前にページ区切りがありません"},
      {"TwoRjp", u".RJP A\n.RJP B\n", -1, 2, rjp},
      {"FourRjp", u".RJP A\n.RJP B\n.RJP C\n.RJP D\n", -1, 2, rjp},
      {"PstNeedsNumber", u".PST X = Y\n", -1, 2, u"数値を指定してください。"},
      {"PjpMissingLabel", u".PJP 1 < 2 NOPE\n", -1, 2, u"ラベルが見つかりません。[NOPE]"},
      {"IvgWithoutTable", u"\n.IVG 3\n", -1, 3, u"0006: パラメータの指定に間違いがあります"},
  };
}

class RuntimeErrorTest : public RunLoopTest, public ::testing::WithParamInterface<RuntimeErrorCase> {};

// An error in a statement leaves Run as an ExceptionHandle carrying script name and line. The end
// hook must not run then, unlike after a ScriptException.
TEST_P(RuntimeErrorTest, ReportsAndThrowsWithoutTheEndHook) {
  const RuntimeErrorCase& c = GetParam();
  platform::DebugOutputCapture capture;
  try {
    RunText(c.source, c.page);
    FAIL() << "ran";
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(e.Source(), u"test.txt");
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(e.Message(), c.message);
  }
  // Comparing the whole captured text also proves that the error is written once and that nothing
  // else is.
  EXPECT_EQ(capture.Text(), platform::Format(u"test.txt(%d): Runtime Error: %s\n", c.line, c.message));
  EXPECT_EQ(group.endRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, RuntimeErrorTest, ::testing::ValuesIn(RuntimeErrorCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// If the finished message were used as a format string while source and line are added, %s and %d
// would read arguments that were never passed.
TEST_F(RunLoopTest, RestampedMessageIsNotFormattedAgain) {
  platform::DebugOutputCapture capture;
  CompileText(group, u".JMP X\n");
  // Set after compiling, so the percent signs reach the jump whatever the compiler makes of such a
  // name.
  group.First()->args->expr->text = u"%s%d";
  try {
    group.Run(ScriptStateGroup::kFirstStatement);
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(e.Message(), u"ラベルが見つかりません。[%s%d]");
  }
}

// JumpTarget is called directly, so its ScriptError2 arrives without Run turning it into an
// ExceptionHandle.
TEST_F(RunLoopTest, LongMessageIsCutToItsBuffer) {
  try {
    group.JumpTarget(std::u16string(3000, u'A'));
    FAIL();
  } catch (const ScriptError2& e) {
    // One place of the buffer stays for the terminator.
    EXPECT_EQ(e.Message().size(), ScriptError2::kMessageCapacity - 1);
    // Twelve characters of sentence, the bracket and the first A make 14: the start is kept and
    // the tail is cut.
    EXPECT_EQ(e.Message().substr(0, 14), u"ラベルが見つかりません。[A");
  }
}

TEST_F(RunLoopTest, FailedPstLeavesItsVariable) {
  platform::DebugOutputCapture capture;
  CompileText(group, u".PST Z = Y\n");
  // The compiler registered Z; the statement must create it again before its operand fails.
  ClearVariableMap(g_variableTable);
  EXPECT_THROW(group.Run(ScriptStateGroup::kFirstStatement), ExceptionHandle);
  // 0 and not INT32_MIN: the record was created again, but no value was stored in it.
  EXPECT_EQ(Value(u"Z"), 0);
}

TEST_F(RunLoopTest, CodedErrorOfAStatementKeepsItsLine) {
  platform::DebugOutputCapture capture;
  OnText([] { throw ScriptError{7, 13}; });
  EXPECT_THROW(RunText(u"あ\n"), ExceptionHandle);
  EXPECT_EQ(capture.Text(), u"test.txt(7): Runtime Error: 0013: スプライトが作成されていません\n");
}

struct ExceptionCase {
  int32_t code;
  int32_t result;
  bool snapshot;
};

// The code picks the result, and codes 0 and 1 also take a snapshot of the variables. In all four
// cases the run stops at あ, so .DOF is missing from the trace, yet the end hook still runs once.
TEST_F(RunLoopTest, ScriptExceptionEndsTheRun) {
  for (const ExceptionCase c :
       {ExceptionCase{0, 1, true}, {1, 2, true}, {2, ScriptStateGroup::kResultStepBack, false}, {3, 0, false}}) {
    SCOPED_TRACE(c.code);
    ResetGlobals();
    TestGroup run;
    // The action refers to this pass's c; the next pass installs its own before it runs anything.
    OnText([&] { throw ScriptException{c.code}; });
    CompileText(run, u".PST X = 5\nあ\n.DOF\nい\n");
    EXPECT_EQ(run.Run(ScriptStateGroup::kFirstStatement), c.result);
    EXPECT_EQ(TestNode::executed, u"9 あ");
    EXPECT_EQ(run.endRuns, 1);
    // The one variable is X, set by the statement before あ.
    EXPECT_EQ(g_variableSnapshot.size(), c.snapshot ? 1u : 0u);
  }
}

// An object thrown by ThrowException inside a statement does not come out of Run: for both types
// the result is 0 and the end hook runs.
TEST_F(RunLoopTest, ErrorObjectEndsTheRunQuietly) {
  for (const int32_t type : {0, 1}) {
    ResetGlobals();
    TestGroup run;
    OnText([&] { ThrowException(u"x", 1, type, 0, u"Quit"); });
    CompileText(run, u"あ\n.DOF\nい\n");
    EXPECT_EQ(run.Run(ScriptStateGroup::kFirstStatement), 0);
    EXPECT_EQ(TestNode::executed, u"あ");
    EXPECT_EQ(run.endRuns, 1);
  }
}

// 4294967295 is stored as -1, so subtracting 1 gives -2. 2147483647 plus 1 wraps round to
// INT32_MIN.
TEST_F(RunLoopTest, PstArithmeticWrapsInThirtyTwoBits) {
  EXPECT_EQ(RunText(u".PST X = 4294967295\n.PST X - 1\n.PST Y = 2147483647\n.PST Y + 1\n.PST 5 = 3\n"), 0);
  EXPECT_EQ(Value(u"X"), -2);
  EXPECT_EQ(Value(u"Y"), INT32_MIN);
  EXPECT_EQ(Value(u"5"), 3);  // a numeric name is set like any other
}

// Both statements still appear in the trace, as 9 and 17, but do nothing. X keeps 0, and the true
// comparison does not jump, or the unknown label NOPE would raise an error.
TEST_F(RunLoopTest, ReplaySkipsPstAndPjp) {
  g_replayMode = 1;
  EXPECT_EQ(RunText(u".PST X = 1\n.PJP 1 < 2 NOPE\nあ\n"), 0);
  EXPECT_EQ(TestNode::executed, u"9 17 あ 0");
  EXPECT_EQ(Value(u"X"), 0);
}

// A is never set and counts as 0, so A < 1 holds and B > A compares 4 with 0.
TEST_F(RunLoopTest, PjpComparesValues) {
  struct Case {
    std::u16string test;
    bool holds;
  };
  for (const Case& c : std::vector<Case>{{u"1 < 2", true},
                                         {u"2 < 1", false},
                                         {u"2 = 2", true},
                                         {u"1 = 2", false},
                                         {u"3 > 2", true},
                                         {u"2 > 3", false},
                                         {u"A < 1", true},
                                         {u"B > A", true}}) {
    SCOPED_TRACE(std::string(c.test.begin(), c.test.end()));
    ResetGlobals();
    TestGroup run;
    CompileText(run, u".PST B = 4\n.PJP " + c.test + u" L\nい\n\n.LAB L\nう\n");
    run.Run(ScriptStateGroup::kFirstStatement);
    // A jump lands on the break before L and skips い. Without it い runs first, and the loop then
    // falls through the same break and label.
    EXPECT_EQ(TestNode::executed, c.holds ? u"9 17 34 5 う 0" : u"9 17 い 34 5 う 0");
  }
}

// .RST clears the names beginning with the letter, .RSX those beginning with another one. Case is
// ignored: .RST a clears AGE, and a variable set as alice is found as ALICE.
TEST_F(RunLoopTest, ResetsByFirstLetter) {
  CompileText(group, u".PST AGE = 1\n.PST ANNA = 2\n.PST BOB = 3\n.RST a\n");
  SetVariable(g_variableTable, u"alice", 4);
  group.Run(ScriptStateGroup::kFirstStatement);
  EXPECT_EQ(Value(u"AGE"), 0);
  EXPECT_EQ(Value(u"ANNA"), 0);
  EXPECT_EQ(Value(u"ALICE"), 0);
  EXPECT_EQ(Value(u"BOB"), 3);

  // The variable table outlives the group, so this script sets AGE and BOB again before it resets
  // by the other rule.
  TestGroup others;
  CompileText(others, u".PST AGE = 1\n.PST BOB = 3\n.RSX A\n.RSP NEW\n");
  others.Run(ScriptStateGroup::kFirstStatement);
  EXPECT_EQ(Value(u"AGE"), 1);
  EXPECT_EQ(Value(u"BOB"), 0);
  EXPECT_EQ(Value(u"NEW"), 0);
}

// A run from the first statement puts the page back to 0. The title is the file name without
// folder and extension, and a second run of the same script adds no second record.
TEST_F(RunLoopTest, BeginRecordsTheScriptTitleOnce) {
  g_currentPage = 9;
  group.Compile(Sjis(u"あ\n"), "script/_start.txt");
  group.Run(ScriptStateGroup::kFirstStatement);
  group.Run(ScriptStateGroup::kFirstStatement);
  EXPECT_EQ(g_currentPage, 0);
  ASSERT_EQ(g_scriptHistory.count, 1);
  EXPECT_EQ(g_scriptHistory.First()->title, u"_start");
}

// The first draw of a fresh generator is 41, and 41 modulo 3 picks the third target. A new process
// is the only place where the generator is fresh.
TEST(RandomJumpDeathTest, FirstDrawPicksTheThirdTarget) {
  // This style starts the test program anew for the child. A plain fork would inherit the draws
  // made by earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code, 3 for the expected trace and 1 for another, because
  // its memory is lost to the parent.
  EXPECT_EXIT(
      {
        TestGroup run;
        run.Compile(Sjis(u".RJP A\n.RJP B\n.RJP C\n\n.LAB A\nあ\n\n.LAB B\nい\n\n.LAB C\nう\n"), "test.txt");
        run.Run(ScriptStateGroup::kFirstStatement);
        std::exit(TestNode::executed == u"16 34 5 う 0" ? 3 : 1);
      },
      ::testing::ExitedWithCode(3), "");
}

// A task that finishes after three runs, or at once when it is hurried.
int32_t g_killed = 0;
// The third kActRun finishes the task, which relies on work being 0 in a new ACT. Counting
// kActKilled shows whether the task was really freed, and how often.
int32_t WaitProc(ACT* act, int32_t message, intptr_t, intptr_t) {
  if (message == kActRun && ++act->work == 3) act->state = kActStateFinished;
  if (message == 0x8000) act->state = kActStateFinished;
  if (message == kActKilled) ++g_killed;
  return 0;
}

// The frame hooks capture nothing, so they work on static members, which SetUp must reset because
// they outlive a test.
class WaitTaskTest : public RunLoopTest {
 protected:
  void SetUp() override {
    RunLoopTest::SetUp();
    g_killed = 0;
    frames = 0;
    held = 0;
    frameAction = nullptr;
    SetFrameHooks({[] {
                     ++frames;
                     if (frameAction) frameAction();
                   },
                   [] { return held; }});
    WaitOnText(group);
  }

  // The action keeps a reference to the group and stores the task there. A test with a group of
  // its own must call this again, or the task goes to the fixture's group.
  static void WaitOnText(ScriptStateGroup& run) {
    OnText([&run] { run.waitTask = MakeACT(WaitProc, 0); });
  }

  static inline int32_t frames;
  static inline uint32_t held;
  static inline void (*frameAction)();
};

// Run calls the frame hook once for each run of the task, then frees it and clears the pointer.
TEST_F(WaitTaskTest, IsDrivenToItsEndBetweenStatements) {
  EXPECT_EQ(RunText(u"あ\n"), 0);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(g_killed, 1);
  EXPECT_EQ(group.waitTask, nullptr);
}

// With either of the first two values held the task ends in its first frame; the third is held
// input too, but leaves the full three.
TEST_F(WaitTaskTest, ShiftOrCtrlHurriesIt) {
  for (const auto& [input, expectedFrames] : {std::pair{0x10000u, 1}, {0x40000u, 1}, {0x20010u, 3}}) {
    frames = 0;
    held = input;
    TestGroup run;
    CompileText(run, u"あ\n");
    WaitOnText(run);
    run.Run(ScriptStateGroup::kFirstStatement);
    EXPECT_EQ(frames, expectedFrames) << std::hex << input;
  }
}

// The exceptions come from the frame hook, so the task is alive when they strike. g_killed is not
// reset in between: 1, 2, 3 means one more task freed on each way out.
TEST_F(WaitTaskTest, IsFreedOnEveryWayOut) {
  platform::DebugOutputCapture capture;
  frameAction = [] { throw ScriptException{0}; };
  EXPECT_EQ(RunText(u"あ\n"), 1);
  EXPECT_EQ(g_killed, 1);

  frameAction = [] { ThrowException(u"x", 1, 1, 0, u"Quit"); };
  TestGroup quit;
  WaitOnText(quit);
  CompileText(quit, u"あ\n");
  EXPECT_EQ(quit.Run(ScriptStateGroup::kFirstStatement), 0);
  EXPECT_EQ(g_killed, 2);

  frameAction = [] { throw ScriptError2(5, u"x"); };
  TestGroup failing;
  WaitOnText(failing);
  CompileText(failing, u"あ\n");
  EXPECT_THROW(failing.Run(ScriptStateGroup::kFirstStatement), ExceptionHandle);
  EXPECT_EQ(g_killed, 3);
  EXPECT_EQ(failing.waitTask, nullptr);
}

}  // namespace
}  // namespace script_test
