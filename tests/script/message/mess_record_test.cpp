/*
 * Checks how a text is turned into a list of message records, one per UTF-16 unit with an end
 * record last, and who frees the blocks such records hold. The fixture sets the global hero names
 * that #1 and #2 stand for, and Build runs the conversion in a list with a guard record behind it.
 * Whatever the text, the end record has to fit within the capacity.
 */
#include "script/message/mess_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "script/message/hero_names.h"

namespace TextScript {
namespace {

// Puts the hero names back when the test ends.
class MessRecords : public testing::Test {
 protected:
  void SetUp() override {
    std::copy_n(g_heroFamilyName, kHeroNameUnits, savedFamily_);
    std::copy_n(g_heroGivenName, kHeroNameUnits, savedGiven_);
    SetName(g_heroFamilyName, u"鈴木");
    SetName(g_heroGivenName, u"#1太郎");
  }
  void TearDown() override {
    std::copy_n(savedFamily_, kHeroNameUnits, g_heroFamilyName);
    std::copy_n(savedGiven_, kHeroNameUnits, g_heroGivenName);
  }
  static void SetName(char16_t (&name)[kHeroNameUnits], std::u16string_view text) {
    // Clearing all units first keeps the tail of a longer earlier name from showing behind a
    // shorter one.
    std::fill_n(name, kHeroNameUnits, u'\0');
    std::copy_n(text.data(), std::min(text.size(), kHeroNameUnits), name);
  }
  // The characters of the list up to its end record, and the records used with it.
  static std::u16string Build(std::u16string_view text, size_t capacity, size_t* used = nullptr) {
    MessRecordList list(capacity + 1);
    list.data()[capacity] = MessRecord{kMessChar, u'!'};  // one record past the capacity
    MessRecord* next = BuildMessRecords(list.data(), capacity, text);
    std::u16string out;
    const MessRecord* r = list.data();
    for (; r < list.data() + capacity && r->tag == kMessChar; ++r) out += static_cast<char16_t>(r->value);
    EXPECT_EQ(r->tag, kMessEnd);
    // The returned pointer is one past the end record, where a following list could start.
    EXPECT_EQ(next, r + 1);
    EXPECT_EQ(list.data()[capacity].tag, kMessChar) << "written past the capacity";
    if (used) *used = static_cast<size_t>(next - list.data());
    return out;
  }

  char16_t savedFamily_[kHeroNameUnits];
  char16_t savedGiven_[kHeroNameUnits];
};

TEST_F(MessRecords, HeroNamesAreFilledInOnce) {
  const struct {
    std::u16string_view text;
    // Names are inserted without being scanned again, and a # without 1 or 2 after it is ordinary
    // text.
    std::u16string_view expected;
  } cases[] = {
      {u"#1さん", u"鈴木さん"},
      {u"#2です", u"#1太郎です"},  // a name's own "#1" stays as it is
      {u"#3と#", u"#3と#"},
      {u"##1", u"#鈴木"},
      {std::u16string_view(u"ab\0cd", 5), u"ab"},  // the text ends at its NUL
  };
  for (const auto& c : cases) EXPECT_EQ(Build(c.text, kMessRecordCapacity), c.expected);
}

TEST_F(MessRecords, TheCapacityBoundsEveryText) {
  size_t used = 0;
  // The end record takes one place of the capacity, so 2000 characters are cut to 1023.
  EXPECT_EQ(Build(std::u16string(2000, u'あ'), kMessRecordCapacity, &used).size(), 1023u);
  EXPECT_EQ(used, kMessRecordCapacity);
  SetName(g_heroFamilyName, std::u16string(63, u'名'));
  std::u16string names;
  // Inserted names are bounded as well: 100 times 63 characters would be 6300.
  for (int i = 0; i < 100; ++i) names += u"#1";
  EXPECT_EQ(Build(names, kMessRecordCapacity).size(), 1023u);
  EXPECT_EQ(Build(u"abc", 2), u"a");
  EXPECT_EQ(Build(u"abc", 1), u"");
  MessRecord none{kMessChar, 1};
  // With capacity 0 not even an end record is written, and the start pointer comes back unchanged.
  EXPECT_EQ(BuildMessRecords(&none, 0, u"abc"), &none);
  EXPECT_EQ(none.tag, kMessChar) << "nothing fits in no room";
}

TEST_F(MessRecords, TheCutKeepsSurrogatePairsWhole) {
  // Of four records one is for the end, and a and b take two. The pair does not fit in the last
  // one, and c is not moved up into it.
  EXPECT_EQ(Build(u"ab\U0002000Bc", 4), u"ab") << "the pair needs two records, one is left";
  EXPECT_EQ(Build(u"ab\U0002000Bc", 5), u"ab\U0002000B");
  SetName(g_heroGivenName, u"a\U0002000B");
  // Each name is three units. Four places hold the first name and the a of the second, whose pair
  // is then dropped whole.
  EXPECT_EQ(Build(u"#2#2", 5), u"a\U0002000Ba");
}

TEST(MessRecordList, FreesTheBlocksItHolds) {
  MessRecordList list(4);
  // The record owns a malloc block whose address is stored as its integer value.
  list.data()[0] = MessRecord{kMessBlock, reinterpret_cast<intptr_t>(std::malloc(16))};
  list.data()[0].Free();
  // Free also changes the tag, so the list's end no longer sees a block here to free again.
  EXPECT_EQ(list.data()[0].tag, kMessEnd);
  list.data()[1] = MessRecord{kMessBlock, reinterpret_cast<intptr_t>(std::malloc(16))};
  // The list's end frees the second block; the sanitizer build finds a leak otherwise.
}

}  // namespace
}  // namespace TextScript
