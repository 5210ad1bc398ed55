/*
 * Compiles short scripts into a group's list of statements and compares a written-out form of that
 * list, or the error raised, with what is expected. Two tables drive the parameterised tests: one
 * of sources that compile, one of sources that fail, where the exception and the captured debug
 * text must both match. The single tests cover what outlasts one compile: the variable table, the
 * pool counts, a second compile into the same group, and what a group still holds after a failure.
 */
#include <gtest/gtest.h>

#include "lib/exception.h"
#include "platform/debug_output.h"
#include "script/script_pools.h"
#include "script/variables.h"
#include "script_fixture.h"

namespace script_test {
namespace {

using namespace TextScript;

class CompileTest : public ScriptTest {};

struct CompileCase {
  const char* name;
  std::string source;  // Shift-JIS bytes
  std::u16string expected;
};

// Takes a view so that a source may hold NUL bytes: the cases give the length themselves, since a
// plain literal would end at the first NUL.
std::string Bytes(std::string_view bytes) { return std::string(bytes); }

std::vector<CompileCase> CompileCases() {
  std::string header(128, 'x');
  header[0] = '\0';
  return {
      {"TextPagesAndText", Sjis(u"あ\n\n\n\nい\n"), u"1:2(あ) 34:5#1 1:6(い) 0:6"},
      {"LeadingBlankLineIsPageOne", Sjis(u"\nあ\n"), u"34:2#1 1:3(あ) 0:3"},
      {"OnlyBlankLines", Sjis(u"\n\n"), u"34:3#1 0:3"},
      {"PagesNumberedInOrder", Sjis(u"あ\n\nい\n \t\nう\n"), u"1:2(あ) 34:3#1 1:4(い) 34:5#2 1:6(う) 0:6"},
      {"ContinuationLineJoinsBlock", Sjis(u"あ\nい\n"), u"1:3(あ\nい) 0:3"},
      {"OtherLeadAfterSharpLeadIsText", Sjis(u"\u3000あ\n"), u"1:2(\u3000あ) 0:2"},  // 0x81 0x40
      {"SharpLineContinuesBlock", Sjis(u"あ\n＃い\n"), u"1:3(あ\n＃い) 0:3"},
      {"BlankBeforeContinuationEndsBlock", Sjis(u"あ\n い\n"), u"1:2(あ) 1:3(い) 0:3"},
      {"AsciiLineEndsBlock", Sjis(u"あ\n.GRP A\n"), u"1:2(あ) 2:3(A) 0:3"},
      {"TextWithoutLineEndAtEnd", Sjis(u"あい"), u"1:1(あい) 0:1"},
      {"CommentLinesAreBlank", Sjis(u"あ\n// note\n/// more\nい\n"), u"1:2(あ) 34:4#1 1:5(い) 0:5"},
      {"SharpAndSlashLinesAreBlank", Sjis(u"あ\n////x\n＃y\nい\n"), u"1:2(あ) 34:4#1 1:5(い) 0:5"},
      {"LeadingBlanksAndLowerCase", Sjis(u" \t.grp bg01 // comment\n"), u"2:2(BG01) 0:2"},
      {"TwoWords", Sjis(u".GRP A B\n"), u"2:2(A,B) 0:2"},
      {"NumberThenName", Sjis(u".GRP 12ab\n"), u"2:2(12,AB) 0:2"},
      {"NameCharacters", Sjis(u".LAB a@b_1\n"), u"5:2(A@B_1) 0:2"},
      {"AssignForms", Sjis(u".PST X = 1\n.PST X + 2\n.PST X - 1\n"), u"9:2=(X,1) 9:3+(X,2) 9:4-(X,1) 0:4"},
      {"CompareJumpForms", Sjis(u".PJP A < 3 L\n.PJP A = B L\n.PJP 1 > A L\n"),
       u"17:2<(A,3,L) 17:3=(A,B,L) 17:4>(1,A,L) 0:4"},
      {"WordAndText", Sjis(u".SEL 1 はい\n.RMS あ\n.CLM い\n"), u"10:2(1,はい) 11:3(あ) 12:4(い) 0:4"},
      {"VoiceForms", Sjis(u"@v001\n.VOI v002\n"), u"14:2(V001) 14:3(V002) 0:3"},
      {"OptionalWords", Sjis(u".END\n.END 1\n.END1\n.END2 X\n"), u"27:2 27:3(1) 28:4 29:5(X) 0:5"},
      {"EveryCommand",
       Sjis(u".GRP A\n.CHR A\n.CHL A\n.LAB A\n.WAV A\n.LGR A\n.VOI A\n.JMP A\n.RJP A\n.RSP A\n.RST A\n"
            u".RSX A\n.SFS A\n.DON A\n.DOF\n.TOF\n.IVG A\n.SSL A\n.SED\n.DGR A\n.FLS A\n.S1A A\n.S1B A\n"
            u".S1M\n.S2A A\n.S2B A\n.S2M\n"),
       u"2:2(A) 3:3(A) 4:4(A) 5:5(A) 8:6(A) 13:7(A) 14:8(A) 15:9(A) 16:10(A) 18:11(A) 19:12(A) 20:13(A) "
       u"21:14(A) 22:15(A) 23:16 24:17 25:18(A) 26:19(A) 30:20 31:21(A) 35:22(A) 36:23(A) 37:24(A) 38:25 "
       u"39:26(A) 40:27(A) 41:28 0:28"},
      {"CrLfAndLoneCr", Bytes(".GRP A\r\n.GRP B\r.GRP C\n"), u"2:2(A) 2:3(B) 2:4(C) 0:4"},
      {"HeaderSkipped", header + ".GRP A\n", u"2:2(A) 0:2"},
      {"EmptyMember", Bytes(std::string_view("\0", 1)), u"0:1"},
      {"ShortZeroLedBufferIsEmpty", Bytes(std::string_view("\0.GRP A\n", 8)), u"0:1"},
      {"NulEndsInput", Bytes(std::string_view(".GRP A\n\0.GRP B\n", 15)), u"2:2(A) 0:2"},
  };
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const CompileCase& c, std::ostream* os) { *os << c.name; }

class CompileCaseTest : public CompileTest, public ::testing::WithParamInterface<CompileCase> {};

TEST_P(CompileCaseTest, GivesStatements) {
  TestGroup group;
  EXPECT_EQ(group.Compile(GetParam().source, "test.txt"), 0);
  EXPECT_EQ(Describe(group), GetParam().expected);
}

// The case names become parts of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, CompileCaseTest, ::testing::ValuesIn(CompileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompileTest, RegistersVariableOperandsOnly) {
  TestGroup group;
  // Both sides of a comparison count as variables unless they are numbers, so A, B and C are
  // registered and 5 is not. The last operand L of .PJP and the names after .GRP and .RST stay out
  // too.
  CompileText(group, u".PST X = 1\n.PJP A < B L\n.PJP 5 < C L\n.RSP R\n.DON D\n.GRP G\n.RST Q\n");
  std::u16string names;
  for (const auto& [hash, record] : g_variableTable) names += record->name + u' ';
  // Table order: ascending hash (a name's first letter decides it here).
  EXPECT_EQ(names, u"X A B C R D ");
  // Compiling runs nothing: X is still 0 although the script assigns 1 to it.
  for (const auto& [hash, record] : g_variableTable) EXPECT_EQ(record->value, 0);
}

TEST_F(CompileTest, AppendsToWhatIsThereAndRenumbersPages) {
  TestGroup group;
  CompileText(group, u"あ\n\nい\n");
  CompileText(group, u"\nう\n");
  EXPECT_EQ(Describe(group), u"1:2(あ) 34:3#1 1:4(い) 0:4 34:2#2 1:3(う) 0:3");
}

TEST_F(CompileTest, ArgumentsGiveTheirBlocksBack) {
  const size_t cells = g_pool12.InUse();
  const size_t nodes = g_pool24.InUse();
  {
    TestGroup group;
    CompileText(group, u".GRP A B\n.PJP A < 1 L\nあ\n");
    // Each argument holds one block from each pool: two for .GRP, three for .PJP (A, 1 and L; the
    // operator takes none) and one for the text, which makes 6.
    EXPECT_EQ(g_pool12.InUse(), cells + 6);
    EXPECT_EQ(g_pool24.InUse(), nodes + 6);
  }
  // Leaving the scope destroys the group, which must give back every block it took.
  EXPECT_EQ(g_pool12.InUse(), cells);
  EXPECT_EQ(g_pool24.InUse(), nodes);
}

TEST_F(CompileTest, LongWordsAreKeptWhole) {
  TestGroup group;
  const std::u16string name(3000, u'A');
  CompileText(group, u".LAB " + name + u"\n");
  EXPECT_EQ(group.First()->ArgText(0), name);
}

TEST_F(CompileTest, LineNumbersAreSixteenBits) {
  TestGroup group;
  // The 65536 line ends take the count from 1 to 65537, which wraps to 1 in sixteen bits; the line
  // end of .GRP then makes it 2.
  group.Compile(std::string(65536, '\n') + ".GRP A\n", "test.txt");
  EXPECT_EQ(Describe(group), u"34:1#1 2:2(A) 0:2");
}

// The line is the one in the exception, and debugLine is the whole debug output. They can
// disagree: an unknown command prints its line, while syntax errors and the one-letter check print
// -1 though the exception holds the real line.
struct ErrorCase {
  const char* name;
  std::u16string source;
  int32_t line;
  std::u16string message;
  std::u16string debugLine;
};

std::vector<ErrorCase> ErrorCases() {
  const std::u16string syntax = u"test.txt(-1): syntax error\n";
  // The line tells how far reading had come when the error was found. A missing operand shows only
  // at the line end, so ".GRP\n" reports 2; a third operand fails before the line end is read, so
  // ".GRP A B C\n" reports 1.
  return {
      {"RstNeedsOneLetter", u".RST AB\n", 2, u"変数名は１文字にして下さい",
       u"test.txt(-1): 変数名は１文字にして下さい\n"},
      {"RsxNeedsOneLetter", u".RSX 12\n", 2, u"変数名は１文字にして下さい",
       u"test.txt(-1): 変数名は１文字にして下さい\n"},
      {"UnknownCommand", u"あ\n.FOO 1\n", 2, u"コマンド名が違います。",
       u"test.txt(2): Compile Error: コマンド名が違います。\n"},
      {"CommandWithoutLineEnd", u".GRP A", 1, u"syntax error", syntax},
      {"MissingOperand", u".GRP\n", 2, u"syntax error", syntax},
      {"TooManyOperands", u".GRP A B C\n", 1, u"syntax error", syntax},
      {"BareWord", u"\n\nABC\n", 3, u"syntax error", syntax},
      {"WrongOperator", u".PST X * 1\n", 1, u"syntax error", syntax},
      {"CompareOperatorInAssign", u".PST X < 1\n", 1, u"syntax error", syntax},
      {"TextAfterCommand", u".GRP A あ\nい\n", 2, u"syntax error", syntax},
      {"LoneSlash", u"/ x\n", 1, u"syntax error", syntax},
      {"FullStopBeforeBlank", u". GRP A\n", 1, u"syntax error", syntax},
      {"HalfWidthKatakana", u"ｱ\n", 1, u"syntax error", syntax},
      {"SharpLineWithoutLineEnd", u"＃x", 1, u"syntax error", syntax},
      {"VoiceWithoutName", u"@\n", 2, u"syntax error", syntax},
  };
}

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class CompileErrorTest : public CompileTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CompileErrorTest, ReportsAndThrows) {
  // The capture must exist before the compile, since the debug line is written while the error is
  // being reported.
  platform::DebugOutputCapture capture;
  TestGroup group;
  try {
    CompileText(group, GetParam().source);
    // FAIL returns from the test, so the debug text below is compared only when the compile has
    // thrown.
    FAIL() << "compiled";
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(e.Source(), u"test.txt");
    EXPECT_EQ(e.line, GetParam().line);
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(e.Message(), GetParam().message);
  }
  EXPECT_EQ(capture.Text(), GetParam().debugLine);
}

INSTANTIATE_TEST_SUITE_P(Sources, CompileErrorTest, ::testing::ValuesIn(ErrorCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompileTest, ErrorKeepsWhatWasBuiltAndTheLastError) {
  platform::DebugOutputCapture capture;
  TestGroup group;
  // The page break is built once the bare word after it has been read, before the word fails.
  EXPECT_THROW(CompileText(group, u"あ\n\nABC\n"), ExceptionHandle);
  // The text and the page break survive, but the break has no page number and no closing statement
  // follows, unlike after a compile that succeeds.
  EXPECT_EQ(Describe(group), u"1:2(あ) 34:3");
  // An unknown command fails while it is read, so the blank line before it builds nothing.
  TestGroup unknown;
  EXPECT_THROW(CompileText(unknown, u"あ\n\n.BAD\n"), ExceptionHandle);
  EXPECT_EQ(Describe(unknown), u"1:2(あ)");
  // The group keeps its own copy of the error, which can still be read after the exception is
  // gone.
  EXPECT_EQ(unknown.lastError.line, 3);
  EXPECT_EQ(unknown.lastError.Message(), u"コマンド名が違います。");
}

// A statement maker of the game may raise a coded error; it is reported with its table text.
class FailingGroup : public TestGroup {
 public:
  // Passes on the group's current line, which is already 2 because the line end of .GRP A has been
  // read.
  ScriptStateNode* CreateNode() override { throw ScriptError{line, 5}; }
};

TEST_F(CompileTest, CodedErrorIsReportedWithItsText) {
  platform::DebugOutputCapture capture;
  FailingGroup group;
  try {
    CompileText(group, u".GRP A\n");
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(e.line, 2);
    // The coded error reaches the caller as an ExceptionHandle like any other; its message is the
    // code as four digits followed by the text for that code.
    EXPECT_EQ(e.Message(), u"0005: 使われている変数は存在しません");
  }
  // The group also keeps the bare line and code beside the formatted message.
  EXPECT_EQ(group.errorLine, 2);
  EXPECT_EQ(group.errorCode, 5);
  EXPECT_EQ(capture.Text(), u"test.txt(2): Compile Error: 0005: 使われている変数は存在しません\n");
}

TEST_F(CompileTest, FileNameIsCodePage932) {
  platform::DebugOutputCapture capture;
  TestGroup group;
  EXPECT_THROW(group.Compile(".FOO\n", Sjis(u"台本.txt")), ExceptionHandle);
  // The name is given in code page 932 bytes and kept as UTF-16, and it is set even though the
  // compile fails.
  EXPECT_EQ(group.file, u"台本.txt");
}

}  // namespace
}  // namespace script_test
