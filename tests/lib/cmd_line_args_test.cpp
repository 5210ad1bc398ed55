/*
 * Checks how a command line is split into tokens, and how a token of the form @file is replaced by
 * the tokens read from that file. A small helper drains the parser into a vector so that whole
 * results can be compared; a missing file is tested in a child process because it ends the
 * program.
 */
#include "lib/cmd_line_args.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/message_box.h"
#include "support/temp_dir.h"

namespace {

// Next returns null after the last token; an empty token is a valid pointer to an empty string, so
// it does not end the loop.
std::vector<std::u16string> Tokens(std::u16string_view commandLine) {
  CmdLineArgs args(commandLine);
  std::vector<std::u16string> tokens;
  while (const char16_t* t = args.Next()) tokens.emplace_back(t);
  return tokens;
}

// A backslash escapes a quote outside a quoted run, but inside one the quote still closes it:
// "C:\Game Dir\" keeps its final backslash and -s stays a separate token.
TEST(CmdLineArgs, TokenRules) {
  const std::pair<std::u16string, std::vector<std::u16string>> cases[] = {
      {u"", {}},
      {u"  \t ", {}},
      {u"-w \"C:\\Game Dir\\\" -s", {u"-w", u"C:\\Game Dir\\", u"-s"}},
      {u"a\\\"b", {u"a\"b"}},                 // backslash before a quote gives the quote
      {u"a\\b \\\\x", {u"a\\b", u"\\\\x"}},    // other backslashes stay
      {u"a\"b c\"d", {u"ab cd"}},              // a quoted run inside a token
      {u"\"\"x \"\"", {u"x", u""}},             // two quotes give nothing
      {u"\"open run", {u"open run"}},          // an unclosed run ends at the end
      {u"one\ttwo  three ", {u"one", u"two", u"three"}},
  };
  for (const auto& [line, tokens] : cases) EXPECT_EQ(Tokens(line), tokens) << testing::PrintToString(line.size());
}

TEST(CmdLineArgs, ResponseFilesReplaceTheirToken) {
  testing_support::TempDir dir;
  // CR LF, a lone CR and blanks all separate tokens, and an @ token inside a file is kept as plain
  // text.
  dir.Write("opts.txt", "-s\r\n  -w\r\n\"quoted arg\"\r\n@not-nested\rlast\r\n");
  dir.Write("tail.txt", "x");
  const std::u16string line = u"-a @" + dir.File("opts.txt") + u" -d @" + dir.File("tail.txt");
  EXPECT_EQ(Tokens(line), (std::vector<std::u16string>{u"-a", u"-s", u"-w", u"quoted arg", u"@not-nested", u"last",
                                                       u"-d", u"x"}));
}

TEST(CmdLineArgs, AQuoteRunEndsAtTheLineEndInAFile) {
  testing_support::TempDir dir;
  dir.Write("f", "\"a b\nc");
  EXPECT_EQ(Tokens(u"@" + dir.File("f")), (std::vector<std::u16string>{u"a b", u"c"}));
}

TEST(CmdLineArgsDeathTest, AMissingResponseFileEndsTheProcess) {
  // This style starts the test program afresh for the child, so the policy is set inside the
  // statement and "boxed" proves both the text and the caption.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        platform::SetMessageBoxPolicy([](const platform::MessageBoxRecord& box) {
          if (box.text == u"File not found 'nowhere.txt'" && box.caption == u"Error") std::fputs("boxed", stderr);
          return platform::IDOK;
        });
        Tokens(u"-w @nowhere.txt -s");
      },
      testing::ExitedWithCode(1), "boxed");
}

}  // namespace
