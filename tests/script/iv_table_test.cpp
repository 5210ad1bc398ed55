/*
 * Checks how an iv text is read into a jump table of twenty lines and a judge table of conditional
 * records, and how an id is then turned into a label of the compiled script. A test loads text
 * into its group, compiles labels where a jump has to land, sets variables and calls IvJump or
 * Run. The judge records of an id are tried first and its jump line is the fallback. Conditions
 * look variables up in the shared g_variableTable when they are evaluated, so values may be set
 * after the load.
 */
#include <gtest/gtest.h>

#include "lib/exception.h"
#include "platform/debug_output.h"
#include "script/file_history.h"
#include "script/variables.h"
#include "script_fixture.h"

namespace script_test {
namespace {

using namespace TextScript;

// Twenty jump lines L0 to L19.
std::string JumpLines() {
  std::string lines;
  for (int i = 0; i < 20; ++i) lines += "L" + std::to_string(i) + "\n";
  return lines;
}

class IvTableTest : public ScriptTest {
 protected:
  void Load(std::string_view text) { group.LoadIvTable(text, u"iv.txt"); }

  // Compiles a script with a page break and a label for every name.
  void CompileLabels(std::initializer_list<std::u16string_view> labels) {
    std::u16string script;
    for (const std::u16string_view label : labels) script += u"\n.LAB " + std::u16string(label) + u"\n";
    CompileText(group, script);
  }

  // IvJump returns a node whose successor is the label statement, so the name is read from Next().
  std::u16string JumpLabel(int32_t id) { return std::u16string(group.IvJump(id)->Next()->ArgText(0)); }

  TestGroup group;
};

TEST_F(IvTableTest, ReadsJumpLinesAndJudgeRecords) {
  std::string lines = JumpLines();
  // The name loses its leading blanks and becomes upper case; the rest of the line keeps its case
  // and ends where the // note starts, blank included.
  lines.replace(lines.find("L1\n"), 3, "  l1\tto the bridge // note\n");
  // A blank line still takes its index, so L3 to L19 do not move up.
  lines.replace(lines.find("L2\n"), 3, "\n");
  // Words after the id, the label or a finished condition are dropped: "first", "rest" and "junk"
  // leave no trace.
  Load(lines + "// records\n\n#3 first\nla rest\n a == 1\n b\n<>\n 2 junk\n#12\nLB\n");
  ASSERT_EQ(group.jumpTable.count, 20);
  EXPECT_EQ(group.jumpTable.NodeAt(1)->name, u"L1");
  EXPECT_EQ(group.jumpTable.NodeAt(1)->rest, u"to the bridge ");
  EXPECT_EQ(group.jumpTable.NodeAt(2)->name, u"");
  EXPECT_EQ(group.jumpTable.NodeAt(19)->name, u"L19");
  ASSERT_EQ(group.judgeTable.count, 2);
  const IVJUDGETABLENODE* first = group.judgeTable.First();
  EXPECT_EQ(first->id, 3);
  EXPECT_EQ(first->label, u"LA");
  ASSERT_EQ(first->count, 2);
  EXPECT_EQ(first->conditions[0].lhs, u"A");
  EXPECT_EQ(first->conditions[0].op, kIvEqual);
  EXPECT_EQ(first->conditions[0].rhs, u"1");
  EXPECT_EQ(first->conditions[1].lhs, u"B");  // operands and operator may stand on lines of their own
  EXPECT_EQ(first->conditions[1].op, kIvNotEqual);
  EXPECT_EQ(first->conditions[1].rhs, u"2");
  EXPECT_EQ(group.judgeTable.Last()->id, 12);
  EXPECT_EQ(group.judgeTable.Last()->count, 0);
}

TEST_F(IvTableTest, FirstHoldingRecordElseTheJumpLine) {
  // Both records have id 3. With A unset the first compares 0 to 1 and fails, and the second holds
  // because it has no conditions. Id 4 has no record and falls back to its line.
  Load(JumpLines() + "#3\nLA\nA == 1\n#3\nLB\n");
  CompileLabels({u"LA", u"LB", u"L3", u"L4"});
  EXPECT_EQ(JumpLabel(3), u"LB");
  SetVariable(g_variableTable, u"A", 1);
  EXPECT_EQ(JumpLabel(3), u"LA");
  EXPECT_EQ(JumpLabel(4), u"L4");
}

TEST_F(IvTableTest, Operators) {
  struct Case {
    const char* written;
    int32_t a, b;
    bool holds;
  };
  // Any character may follow the equals sign, so =x acts as ==. In the last two rows != and >< do
  // not hold for 1 and 2 although the values differ. The row with -1 needs a signed comparison.
  const Case cases[] = {
      {"==", 1, 1, true},  {"==", 1, 2, false}, {"=x", 2, 2, true},  {"<>", 1, 2, true},
      {"<>", 2, 2, false}, {"<<", 1, 2, true},  {"<<", 2, 2, false}, {">>", 3, 2, true},
      {">>", 2, 2, false}, {"<=", 2, 2, true},  {"<=", 3, 2, false}, {">=", 2, 2, true},
      {">=", 1, 2, false}, {"<<", -1, 0, true}, {"!=", 1, 2, false}, {"><", 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    ResetGlobals();
    TestGroup run;
    run.LoadIvTable(JumpLines() + "#0\nT\nX " + c.written + " Y\n", u"iv.txt");
    SetVariable(g_variableTable, u"X", c.a);
    SetVariable(g_variableTable, u"Y", c.b);
    EXPECT_EQ(run.judgeTable.First()->Holds(), c.holds);
  }
}

TEST_F(IvTableTest, MissingVariableReadsZero) {
  // B is set nowhere, so 0 <> 0 fails and 0 >= 0 holds.
  Load(JumpLines() + "#1\nT\nB <> 0\n#2\nT\nB >= 0\n");
  EXPECT_FALSE(group.judgeTable.NodeAt(0)->Holds());
  EXPECT_TRUE(group.judgeTable.NodeAt(1)->Holds());
}

TEST_F(IvTableTest, OperatorTakesTheCharacterAfterTheEqualsSign) {
  // "=B" is consumed as the operator, and the next line already opens record 2, which leaves the
  // right operand empty.
  Load(JumpLines() + "#1\nLA\nA =B\n#2\nLB\n");
  ASSERT_EQ(group.judgeTable.count, 2);
  const IvCondition& condition = group.judgeTable.First()->conditions[0];
  EXPECT_EQ(condition.op, kIvEqual);
  EXPECT_EQ(condition.rhs, u"");  // compares as 0
  EXPECT_TRUE(group.judgeTable.First()->Holds());
  EXPECT_EQ(group.judgeTable.Last()->label, u"LB");
  CompileLabels({u"LA"});
  group.Run(ScriptStateGroup::kFirstStatement);
  // The empty operand must not become a variable with an empty name when the run creates the
  // operands.
  for (const auto& [hash, record] : g_variableTable) EXPECT_FALSE(record->name.empty());
}

TEST_F(IvTableTest, BeginCreatesJudgeOperands) {
  // The numbers 10 and 5 are operands too but create nothing, hence a table of exactly two
  // entries.
  Load(JumpLines() + "#1\nT\nFLAG >= 10\n 5 == OTHER\n");
  group.Run(ScriptStateGroup::kFirstStatement);
  EXPECT_NE(FindVariable(g_variableTable, VariableRecord::kTypeInteger, u"FLAG"), nullptr);
  EXPECT_NE(FindVariable(g_variableTable, VariableRecord::kTypeInteger, u"OTHER"), nullptr);
  EXPECT_EQ(g_variableTable.size(), 2u);
}

TEST_F(IvTableTest, IvgJumpsThroughTheTables) {
  Load(JumpLines() + "#2\nLA\nN == 2\n");
  // N is 2, so record 2 holds and leads to LA: い is executed and あ is passed over.
  CompileText(group, u".PST N = 2\n.IVG N\nあ\n\n.LAB LA\nい\n");
  group.Run(ScriptStateGroup::kFirstStatement);
  EXPECT_EQ(TestNode::executed, u"9 25 34 5 い 0");
}

TEST_F(IvTableTest, JumpErrors) {
  // Record 1 has no conditions and is therefore chosen, but its label is not in the script.
  Load(JumpLines() + "#1\nNOPE\n");
  CompileLabels({u"L0"});
  try {
    group.IvJump(1);
    FAIL();
  } catch (const ScriptError2& e) {
    EXPECT_EQ(e.line, 0);
    EXPECT_EQ(e.Message(), u"ラベルが見つかりません。[NOPE]");
  }
  EXPECT_THROW(group.IvJump(2), ScriptError2);  // jump line L2 names no label
  // Ids outside 0 to 19 have no jump line and fail as a bad parameter, not as a missing label.
  for (const int32_t id : {-1, 20, 1000}) {
    try {
      group.IvJump(id);
      FAIL() << id;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.code, kScriptErrorBadParameter);
    }
  }
}

struct FormatErrorCase {
  const char* name;
  std::string records;
  // Line of the whole text, counted from 1 and including the twenty jump lines.
  int32_t line;
  // Records completed before the error; the one being read when it occurs is not counted.
  int32_t recordsKept;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const FormatErrorCase& c, std::ostream* os) { *os << c.name; }

std::string NineConditions() {
  std::string lines;
  for (int i = 0; i < 9; ++i) lines += "A==1\n";
  return lines;
}

class IvFormatErrorTest : public IvTableTest, public ::testing::WithParamInterface<FormatErrorCase> {};

TEST_P(IvFormatErrorTest, ReportsAndKeepsWhatWasRead) {
  // Must exist before the load, because the error text is written while Load runs.
  platform::DebugOutputCapture capture;
  try {
    Load(JumpLines() + GetParam().records);
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(e.Source(), u"iv.txt");
    EXPECT_EQ(e.line, GetParam().line);
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(e.Message(), u"書式が違います");
  }
  EXPECT_EQ(capture.Text(), platform::Format(u"iv.txt(%d): Compile Error: 書式が違います\n", GetParam().line));
  EXPECT_EQ(group.lastError.line, GetParam().line);
  // The throw does not empty the group: the jump lines and the finished records stay.
  EXPECT_EQ(group.jumpTable.count, 20);
  EXPECT_EQ(group.judgeTable.count, GetParam().recordsKept);
}

// The lines add up as 20 + 2 = 22 for the X, 20 + 2 + 9 = 31 for the ninth condition, and 20 + 3 +
// 2 + 9 = 34 when a complete record comes first.
INSTANTIATE_TEST_SUITE_P(Files, IvFormatErrorTest,
                         ::testing::Values(FormatErrorCase{"NoNumberSign", "\nX\n", 22, 0},
                                           FormatErrorCase{"NineConditions", "#1\nT\n" + NineConditions(), 31, 0},
                                           FormatErrorCase{"AfterARecord", "#1\nT\nA == 1\n#2\nT\n" + NineConditions(),
                                                           34, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IvTableTest, EightConditionsFit) {
  // Eight is the most a record takes; the ninth is the error tested above.
  Load(JumpLines() + "#1\nT\nA==0\nA==0\nA==0\nA==0\nA==0\nA==0\nA==0\nA==0\n");
  EXPECT_EQ(group.judgeTable.First()->count, 8);
  EXPECT_TRUE(group.judgeTable.First()->Holds());
}

TEST_F(IvTableTest, ShortFileAndHeader) {
  // The table is filled up to twenty entries with empty names, and the last line needs no line
  // break.
  Load("A\nB");
  EXPECT_EQ(group.jumpTable.count, 20);
  EXPECT_EQ(group.jumpTable.NodeAt(1)->name, u"B");
  EXPECT_EQ(group.jumpTable.NodeAt(2)->name, u"");

  TestGroup headed;
  // A text that begins with a NUL byte has its first 128 bytes skipped as a header.
  std::string text(128, 'x');
  text[0] = '\0';
  headed.LoadIvTable(text + "FIRST\n", u"iv.txt");
  EXPECT_EQ(headed.jumpTable.First()->name, u"FIRST");
}

TEST_F(IvTableTest, HistoryListsKeepFileTitlesOnce) {
  // Folder and extension are cut off and case is ignored in comparing, so the second call adds
  // nothing and the first spelling stays.
  RecordImageHistory(u"cg\\ev01a.png");
  RecordImageHistory(u"other/EV01A.jpg");
  EXPECT_EQ(g_imageHistory.count, 1);
  EXPECT_EQ(g_imageHistory.First()->title, u"ev01a");
  EXPECT_TRUE(g_imageHistory.Find(u"EV01A"));
  // The result is 0 when the title was added and 1 when it was already there.
  EXPECT_EQ(g_scriptHistory.AddIfAbsent(u"a"), 0);
  EXPECT_EQ(g_scriptHistory.AddIfAbsent(u"A"), 1);
}

}  // namespace
}  // namespace script_test
