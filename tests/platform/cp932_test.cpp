#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

struct Case {
  std::string bytes;
  std::u16string text;
};

TEST(Cp932, DecodesAsWindowsDoes) {
  const Case cases[] = {
      {"\x5C", u"\\"},                    // backslash, not a yen sign
      {"\x7E", u"~"},                     // tilde, not an overline
      {"\x81\x60", u"\uFF5E"},            // wave dash as Windows maps it
      {"\xB1\xDF", u"\uFF71\uFF9F"},      // half-width katakana
      {"\x82\xA0", u"\u3042"},            // hiragana a
      {"\x88\x9F", u"\u4E9C"},            // first kanji of level 1
      {"\x87\x40", u"\u2460"},            // NEC row 13
      {"\xFA\x40", u"\u2170"},            // IBM extension
      {"\x80", u"\u0080"},                // Windows fix-ups
      {"\xA0", u"\uF8F0"},
      {"\xFD\xFE\xFF", u"\uF8F1\uF8F2\uF8F3"},
      {"\x85\x40", u"\u30FB"},            // undefined pair
      {"\x82", u"\u30FB"},                // lead byte at the end
      {"\x82" "A", u"\u30FB"},            // 'A' is a trail byte: the undefined pair is one character
      {"\x82\x0A", u"\u30FB\n"},          // a line feed is never swallowed as a trail byte
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Cp932ToUtf16(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(Cp932, EncodesAsWindowsDoes) {
  const Case cases[] = {
      {"\x5C", u"\\"},
      {"\x7E", u"~"},
      {"\x81\x60", u"\uFF5E"},
      {"\xB1", u"\uFF71"},
      {"\x82\xA0\x88\x9F", u"\u3042\u4E9C"},
      {"\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
      {"?", u"\u00A6"},                    // no code
      {"?", u"\U0001F600"},                // one '?' for a whole surrogate pair
      {"\x81\x45", u"\u30FB"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Utf16ToCp932(c.text), c.bytes) << testing::PrintToString(c.bytes);
}

// Where Windows writes '?', these take the codes of the characters Windows input methods type for
// the same marks; they decode to those characters.
TEST(Cp932, EncodesTheMarksLinuxInputMethodsType) {
  const Case cases[] = {
      {"\x81\x5C", u"\u2014"},  // em dash, for U+2015
      {"\x81\x61", u"\u2016"},  // double vertical line, for U+2225
      {"\x81\x7C", u"\u2212"},  // minus sign, for U+FF0D
      {"\x81\x60", u"\u301C"},  // wave dash, for U+FF5E
      {"\x7E", u"\u203E"},       // overline, for '~'
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Utf16ToCp932(c.text), c.bytes) << testing::PrintToString(c.bytes);
    EXPECT_NE(platform::Cp932ToUtf16(c.bytes), c.text);  // one way only
  }
}

TEST(Cp932, RoundTripsEveryDefinedPair) {
  int pairs = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!platform::IsCp932LeadByte(static_cast<uint8_t>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string text = platform::Cp932ToUtf16(bytes);
      ASSERT_EQ(text.size(), 1u);
      if (text[0] == u'\u30FB' && bytes != "\x81\x45") continue;
      ++pairs;
      // Duplicates (NEC-selected IBM rows) encode to one preferred code that decodes the same.
      EXPECT_EQ(platform::Cp932ToUtf16(platform::Utf16ToCp932(text)), text);
    }
  }
  EXPECT_GT(pairs, 7000);
}

TEST(Cp932, LeadByteTestIsFixed) {
  for (int b = 0; b < 256; ++b) {
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(platform::IsCp932LeadByte(static_cast<uint8_t>(b)), lead) << b;
  }
}

TEST(Cp932, FieldsAreCutOnCharacterBoundaries) {
  char field[6];
  memset(field, 'x', sizeof field);
  // Four bytes of "あい" fit with the NUL; the third character would split.
  EXPECT_EQ(platform::Utf16ToCp932Field(u"あいう", field, 6), 4u);
  EXPECT_EQ(std::string(field), "\x82\xA0\x82\xA2");
  EXPECT_EQ(platform::Utf16ToCp932Field(u"あいう", field, 4), 2u);
  EXPECT_EQ(std::string(field), "\x82\xA0");
  EXPECT_EQ(platform::Utf16ToCp932Field(u"abc", field, 1), 0u);
  EXPECT_EQ(field[0], '\0');

  // Narrow text cut the same way: "aあい" at 2 keeps only "a"; a lone lead byte at the end counts as one.
  for (const auto& [bytes, max, cut] : std::vector<std::tuple<std::string, size_t, size_t>>{
           {"a\x82\xA0\x82\xA2", 2, 1}, {"a\x82\xA0\x82\xA2", 3, 3}, {"a\x82\xA0\x82\xA2", 9, 5},
           {"ab\x82", 3, 3}, {"", 4, 0}})
    EXPECT_EQ(platform::Cp932CutLength(bytes, max), cut) << max;
}

}  // namespace
