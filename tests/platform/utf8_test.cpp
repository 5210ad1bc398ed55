/*
 * Checks conversion between UTF-8 and UTF-16 both ways, and that malformed input becomes U+FFFD
 * instead of failing.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, ConvertsBothWays) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"abc", u"abc"}, {"\xC3\xA9", u"\u00E9"}, {"\xE3\x81\x82", u"\u3042"}, {"\xF0\x9F\x98\x80", u"\U0001F600"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(platform::Utf8ToUtf16(bytes), text);
    EXPECT_EQ(platform::Utf16ToUtf8(text), bytes);
  }
}

TEST(Utf8, ReplacesWhatIsNotUtf8) {
  // The literal is split because the hex escape would otherwise take the b as another digit.
  EXPECT_EQ(platform::Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  // A sequence cut short gives one replacement for each of its bytes.
  EXPECT_EQ(platform::Utf8ToUtf16("\xE3\x81"), u"\uFFFD\uFFFD");
  EXPECT_EQ(platform::Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong
  EXPECT_EQ(platform::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
