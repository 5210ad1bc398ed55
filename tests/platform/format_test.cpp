/*
 * Runs printf-style formatting over UTF-16 text and compares whole results, covering the
 * conversions, flags, widths and precisions. Further tests pass extreme widths and missing or
 * mismatched arguments, which must still give a defined result. The last test writes into a fixed
 * buffer, where the capacity includes the terminating NUL.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using platform::Format;

TEST(Format, HasTheWindowsMeanings) {
  const char16_t* wide = u"ワイド";
  const char* narrow = "\x83\x69\x83\x8D\x81\x5B";  // ナロー in code page 932
  EXPECT_EQ(Format(u"%s|%hs|%ls|%S", wide, narrow, wide, narrow), u"ワイド|ナロー|ワイド|ナロー");
  EXPECT_EQ(Format(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
  EXPECT_EQ(Format(u"[%s|%hs]", std::u16string_view(), std::string_view()), u"[|]");
  EXPECT_EQ(Format(u"%c%hc", u'あ', 'z'), u"あz");
  EXPECT_EQ(Format(u"%d %i %u %x %X %o", -5, 7, 4294967295u, 255, 255, 8), u"-5 7 4294967295 ff FF 10");
  EXPECT_EQ(Format(u"%d", int64_t{0x100000005}), u"5");  // without ll an integer is 32 bits
  EXPECT_EQ(Format(u"%lld %I64d", int64_t{-0x100000005}, int64_t{1} << 40), u"-4294967301 1099511627776");
  // The h modifier keeps the low 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(Format(u"%hd", 70000), u"4464");
  EXPECT_EQ(Format(u"%p", reinterpret_cast<void*>(0x12AB)), u"00000000000012AB");
  EXPECT_EQ(Format(u"100%%"), u"100%");
}

TEST(Format, WidthsFlagsAndPrecision) {
  // Fixed narrow fields without a NUL: the precision bounds what is read.
  const char field[4] = {'a', 'b', 'c', 'd'};
  // Two characters of two bytes each in code page 932, with no NUL after them. A precision of 3
  // covers one and a half characters, so just the first is output.
  const char kana[4] = {'\x82', '\xA0', '\x82', '\xA2'};
  const std::pair<std::u16string, std::u16string> cases[] = {
      {Format(u"[%5d]", 42), u"[   42]"},
      {Format(u"[%-5d]", 42), u"[42   ]"},
      {Format(u"[%05d]", -42), u"[-0042]"},
      {Format(u"[%+d|% d]", 3, 3), u"[+3| 3]"},
      {Format(u"[%#x|%#o]", 255, 8), u"[0xff|010]"},
      {Format(u"[%.3d]", 7), u"[007]"},
      {Format(u"[%*d|%-*d]", 4, 1, 3, 2), u"[   1|2  ]"},
      {Format(u"[%6s|%-6s]", u"ab", u"cd"), u"[    ab|cd    ]"},
      {Format(u"[%.2s]", u"abcdef"), u"[ab]"},
      {Format(u"[%.3hs]", "\x82\xA0\x82\xA2"), u"[あ]"},  // precision counts bytes, never splits a character
      {Format(u"[%.2hs]", field), u"[ab]"},
      {Format(u"[%.3hs]", kana), u"[あ]"},
      {Format(u"[%.4hs]", kana), u"[あい]"},
      {Format(u"%02d:%02d", 9, 5), u"09:05"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(Format, AStarWidthIsBoundedWhateverItsValue) {
  // INT32_MIN has no positive counterpart in 32 bits, so the width cannot simply be negated. The
  // field is held to 100000 characters.
  EXPECT_EQ(Format(u"%*d", INT32_MIN, 7).size(), 100000u);
  EXPECT_EQ(Format(u"%*d", INT32_MIN, 7).front(), u'7');  // a negative width means left-aligned
}

TEST(Format, MissingAndMismatchedArgumentsAreHarmless) {
  // A missing integer formats as 0 and a missing string as nothing. A number passed to %s is
  // likewise empty rather than read as a pointer, and an unknown conversion is copied through as
  // it stands.
  EXPECT_EQ(Format(u"%d and %s"), u"0 and ");
  EXPECT_EQ(Format(u"%s", 12), u"");
  EXPECT_EQ(Format(u"%q"), u"%q");
}

TEST(Format, BoundedFormattingTruncatesAndTerminates) {
  char16_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  // Capacity 4 leaves room for three characters and the NUL. The return value counts the
  // characters without the NUL.
  EXPECT_EQ(platform::FormatBounded(buffer, 4, u"%s", u"abcdef"), 3u);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_EQ(buffer[4], u'#');  // nothing written past the capacity
  // A surrogate pair is never cut in half.
  EXPECT_EQ(platform::FormatBounded(buffer, 3, u"a%s", u"\U0001F600"), 1u);
  // Capacity 3 leaves two units for text, but "a" and the pair need three, so the whole pair is
  // dropped and just "a" remains.
  EXPECT_EQ(std::u16string(buffer), u"a");
  // With no capacity there is no room even for a terminator.
  EXPECT_EQ(platform::FormatBounded(buffer, 0, u"abc"), 0u);
}

}  // namespace
