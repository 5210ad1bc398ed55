/*
 * Checks reading and writing of ini files through real files in a temporary folder. Reads must
 * ignore case and stray blanks, fall back to the given default and drop one pair of quotes. Writes
 * must change just the line they name, which is why the written files are compared byte for byte.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using platform::ReadProfileString;
using platform::WriteProfileString;

TEST(Profile, ReadsWithTheWindowsRules) {
  testing_support::TempDir dir;
  dir.Write("a.ini",
            "; comment\r\n"
            "[Other]\r\nKey=other\r\n"
            "  [ Kovani ]  \r\n"
            "  fullscreen  =  1  \r\n"
            "FontName=\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n"
            "Empty=\r\n"
            "Long=" + std::string(300, 'x') + "\n");
  const std::u16string path = dir.File("a.ini");
  EXPECT_EQ(ReadProfileString(u"kovani", u"FullScreen", u"d", path), u"1");
  EXPECT_EQ(ReadProfileString(u"KOVANI", u"fontname", u"d", path), u"ＭＳ 明朝");
  // A key with nothing after the equals sign counts as present, so it gives the empty string and
  // not the default.
  EXPECT_EQ(ReadProfileString(u"kovani", u"Empty", u"d", path), u"");
  EXPECT_EQ(ReadProfileString(u"kovani", u"Key", u"d", path), u"d");  // keys of another section
  // The file holds 300 characters; a read gives back the first 255.
  EXPECT_EQ(ReadProfileString(u"kovani", u"Long", u"d", path), std::u16string(255, u'x'));
  EXPECT_EQ(ReadProfileString(u"missing", u"Key", u"fallback", path), u"fallback");
  EXPECT_EQ(ReadProfileString(u"kovani", u"Key", u"fallback", dir.File("none.ini")), u"fallback");
}

TEST(Profile, OnePairOfEnclosingQuotesIsDropped) {
  // Blanks outside the quotes go first, then one pair of the same kind. A doubled pair therefore
  // keeps its inner quotes, and a lone quote or a mixed pair stays as written.
  const std::pair<std::string, std::u16string> cases[] = {
      {"\"1\"", u"1"},
      {"'70'", u"70"},
      {"  \"\x82\x6C\x82\x72 \x96\xBE\x92\xA9\"  ", u"ＭＳ 明朝"},
      {"\" padded \"", u" padded "},
      {"\"\"twice\"\"", u"\"twice\""},
      {"\"\"", u""},
      {"\"", u"\""},
      {"\"mixed'", u"\"mixed'"},
      {"in\"side\"", u"in\"side\""},
  };
  testing_support::TempDir dir;
  for (const auto& [written, read] : cases) {
    dir.Write("q.ini", "[kovani]\r\nKey=" + written + "\r\n");
    EXPECT_EQ(ReadProfileString(u"kovani", u"Key", u"d", dir.File("q.ini")), read) << written;
  }
}

TEST(Profile, WritesInCodePage932AndKeepsOtherLines) {
  testing_support::TempDir dir;
  dir.Write("a.ini", "; keep me \x82\xA0\n[kovani]\nA=1\n\n[other]\nB=2\n");
  const std::u16string path = dir.File("a.ini");
  ASSERT_TRUE(WriteProfileString(u"Kovani", u"a", u"2", path));        // replaces, any case
  ASSERT_TRUE(WriteProfileString(u"kovani", u"Font", u"明朝", path));  // added after the last key
  ASSERT_TRUE(WriteProfileString(u"new", u"C", u"3", path));           // new section at the end
  // A replaced line takes the key's spelling from the call and ends in CR LF, while untouched
  // lines keep their LF. Font goes before the blank line that closes its section.
  EXPECT_EQ(dir.Read("a.ini"),
            "; keep me \x82\xA0\n[kovani]\na=2\r\nFont=\x96\xBE\x92\xA9\r\n\n[other]\nB=2\n[new]\r\nC=3\r\n");
}

TEST(Profile, CreatesAMissingFile) {
  testing_support::TempDir dir;
  const std::u16string path = dir.File("new.ini");
  ASSERT_TRUE(WriteProfileString(u"kovani", u"A", u"1", path));
  ASSERT_TRUE(WriteProfileString(u"kovani", u"B", u"2", path));
  EXPECT_EQ(dir.Read("new.ini"), "[kovani]\r\nA=1\r\nB=2\r\n");
  // A missing file is created, but a missing folder is not, so this write fails.
  EXPECT_FALSE(WriteProfileString(u"kovani", u"A", u"1", dir.File("no/such/folder.ini")));
}

}  // namespace
