/*
 * Checks small helpers that stand apart from each other: random numbers, UTF-16 and code page
 * conversion, number parsing, formatting, path splitting, memory swapping and file access. Most
 * cases sit at a boundary, such as a buffer one step too small, a split surrogate pair or a value
 * just outside 32 bits. File tests work in a temporary directory of their own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "lib/file_util.h"
#include "lib/memory_util.h"
#include "lib/path_util.h"
#include "lib/random.h"
#include "lib/text_util.h"
#include "lib/utf16.h"
#include "support/temp_dir.h"

namespace {

TEST(Random, FollowsTheFixedSequence) {
  // The first values of a fresh generator; no other test draws from it.
  EXPECT_EQ(Random(), 41);
  EXPECT_EQ(Random(), 18467);
  EXPECT_EQ(Random(), 6334);
}

TEST(Utf16, EncodeAndDecode) {
  char16_t out[2];
  // 0x1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, are added to 0xD800 and its lower
  // ten, 0x200, to 0xDC00.
  EXPECT_EQ(EncodeUtf16(out, 0x1F600), 2);
  EXPECT_EQ(out[0], 0xD83D);
  EXPECT_EQ(out[1], 0xDE00);
  EXPECT_EQ(EncodeUtf16(out, 0x3042), 1);
  EXPECT_EQ(out[0], 0x3042);

  const char16_t pair[] = {0xD83D, 0xDE00, 0};
  uint32_t cp = 0;
  EXPECT_EQ(DecodeUtf16CodePoint(pair, 2, &cp), pair + 2);
  EXPECT_EQ(cp, 0x1F600u);
  // The length cuts the pair in half, so the high surrogate is returned as it is and the position
  // moves by one unit.
  EXPECT_EQ(DecodeUtf16CodePoint(pair, 1, &cp), pair + 1);
  EXPECT_EQ(cp, 0xD83Du);
  EXPECT_EQ(DecodeUtf16CodePoint(pair, 0, &cp), nullptr);
  // A high surrogate before the terminator stays alone, so nothing reads past the end.
  const char16_t lone[] = {0xD83D, 0};
  EXPECT_EQ(DecodeUtf16CodePoint(lone, -1, &cp), lone + 1);
  EXPECT_EQ(cp, 0xD83Du);
}

TEST(Utf16, TextWidthInHalfWidthColumns) {
  // Wide characters count 2 and narrow ones 1, half-width katakana included. A surrogate pair
  // counts 2 as a whole, not 2 for each half.
  const std::pair<std::u16string, int32_t> cases[] = {
      {u"Aあ", 3}, {u"\uFF71あ", 3}, {u"\u00E9", 1}, {u"", 0}, {u"\U0001F600", 2}, {std::u16string(1, char16_t(0xD83D)), 2}};
  for (const auto& [text, width] : cases) EXPECT_EQ(GetTextWidth(text.c_str()), width);
}

TEST(TextUtil, AnsiToWideFollowsMultiByteToWideChar) {
  char16_t out[8];
  // The first two bytes form one character, so three bytes give two units.
  EXPECT_EQ(AnsiToWide(out, 8, "\x82\xA0z", 3), 2);
  EXPECT_EQ(std::u16string(out, 2), u"あz");
  EXPECT_EQ(AnsiToWide(out, 8, "ab", -1), 3);  // the NUL comes along
  EXPECT_EQ(out[2], u'\0');
  // Without a buffer the needed length is returned; with one that is too small the result is 0.
  EXPECT_EQ(AnsiToWide(nullptr, 0, "abcd", 4), 4);
  EXPECT_EQ(AnsiToWide(out, 2, "abcd", 4), 0);
}

TEST(TextUtil, WcsToLongReadsAsWcstolWithA32BitLong) {
  // Values beyond 32 bits stop at the nearest limit, and a sign must be followed directly by a
  // digit, so "- 1" gives 0.
  const std::pair<std::u16string_view, int32_t> cases[] = {
      {u" \t+12x", 12},         {u"-34", -34},       {u"2147483647", INT32_MAX}, {u"2147483648", INT32_MAX},
      {u"-2147483648", INT32_MIN}, {u"-99999999999", INT32_MIN}, {u"", 0}, {u"x1", 0}, {u"- 1", 0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(WcsToLong(text), value);
  size_t pos = 1;
  // Reading starts at the blank at index 1, passes it, takes the digits at 2 and 3, and leaves pos
  // on the b at 4.
  EXPECT_EQ(ReadDecimal(u"a 42b", pos), 42);
  EXPECT_EQ(pos, 4u) << "past the digits";
}

TEST(TextUtil, MessageBoxTextIsCutAt1023Characters) {
  platform::ClearMessageBoxLog();
  // The text would be 2001 characters long; the cut at 1023 also drops the exclamation mark.
  EXPECT_EQ(MessageBoxF(nullptr, u"Cap", u"%s!", std::u16string(2000, u'm')), platform::IDOK);
  const auto log = platform::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, std::u16string(1023, u'm'));
  EXPECT_EQ(log[0].caption, u"Cap");
  char16_t small[5];
  // The size includes the terminator, so five units hold four digits, and the count returned is
  // what was stored, not the seven that were wanted.
  EXPECT_EQ(FormatStringW(small, 5, u"%d", 1234567), 4u);
  EXPECT_EQ(std::u16string(small), u"1234");
}

TEST(PathUtil, ReplacesPartsAsSplitpathAndMakepathDo) {
  // nullopt keeps a part and an empty string removes it. Missing punctuation is added: "D" gets
  // its colon, "x" its slash and "txt" its dot. Only the last dot of the name starts the
  // extension, so c.d.e becomes c.d.txt.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {ReplacePathParts(u"C:\\Game Dir\\kovani.exe", std::nullopt, std::nullopt, std::nullopt, std::nullopt),
       u"C:\\Game Dir\\kovani.exe"},
      {ReplacePathParts(u"C:\\Game Dir\\kovani.exe", u"", std::nullopt, u"", u""), u"\\Game Dir\\"},
      {ReplacePathParts(u"data/_start.txt", std::nullopt, std::nullopt, std::nullopt, u""), u"data/_start"},
      {ReplacePathParts(u"a.b/c.d.e", std::nullopt, u"x", std::nullopt, u"txt"), u"x/c.d.txt"},
      {ReplacePathParts(u"name", u"D", u"dir/", std::nullopt, std::nullopt), u"D:dir/name"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  const PathParts parts = SplitPath(u"C:\\dir\\file.tar.gz");
  EXPECT_EQ(parts.drive, u"C:");
  EXPECT_EQ(parts.directory, u"\\dir\\");
  EXPECT_EQ(parts.name, u"file.tar");
  EXPECT_EQ(parts.extension, u".gz");
}

TEST(Memory, SwapMemoryExchangesOddLengths) {
  char a[] = "abcdefg", b[] = "1234567";
  // The length leaves out the terminators, and being odd it cannot be covered by swapping whole
  // words alone.
  SwapMemory(a, b, 7);
  EXPECT_STREQ(a, "1234567");
  EXPECT_STREQ(b, "abcdefg");
}

TEST(FileUtil, ReadWholeFileKnowsTheBufferSize) {
  testing_support::TempDir dir;
  dir.Write("f", "hello");
  size_t size = 0;
  // With no buffer given the function allocates one, which the caller must release with delete[].
  uint8_t* owned = ReadWholeFile(dir.File("f"), nullptr, 0, &size);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(std::memcmp(owned, "hello", 5), 0);
  delete[] owned;
  uint8_t buffer[4];
  EXPECT_EQ(ReadWholeFile(dir.File("f"), buffer, sizeof buffer, &size), nullptr);  // does not fit
  uint8_t big[8];
  EXPECT_EQ(ReadWholeFile(dir.File("f"), big, sizeof big, nullptr), big);
  EXPECT_EQ(ReadWholeFile(dir.File("none"), nullptr, 0, &size), nullptr);
}

TEST(FileUtil, Seek64AndCreateFileForWrite) {
  testing_support::TempDir dir;
  const platform::FileHandle out = CreateFileForWrite(dir.File("w"));
  ASSERT_NE(out, platform::kNoFile);
  EXPECT_EQ(platform::WriteFile(out, "abcdef", 6), 6);
  EXPECT_EQ(Seek64(out, 2, FILE_BEGIN), 2);
  EXPECT_EQ(Seek64(out, 1, FILE_CURRENT), 3);
  EXPECT_EQ(Seek64(out, 0, FILE_END), 6);
  // A seek to before the start fails with -1; the successful ones return the new absolute
  // position.
  EXPECT_EQ(Seek64(out, -10, FILE_BEGIN), -1);
  platform::CloseFile(out);
  EXPECT_EQ(Seek64(platform::kNoFile, 0, FILE_BEGIN), -1);
}

}  // namespace
