// "config.xml" into the game's globals: a whole document, partial ones that leave the rest as it
// was, and hostile values that are refused or cut.
#include "script/scr_gui/title/game_config.h"

#include "script/scr_gui/screen_play_fixture.h"
#include "script/scr_gui/title/config_document.h"

namespace screen_play_test {
namespace {

// A comparable copy of the globals the document can change. The positions are kept as lists of
// pairs, so the defaulted comparison also notices an entry that is repeated, missing or out of
// order.
struct Globals {
  std::u16string family, given;
  int32_t menuX, menuY, ending;
  std::u16string titleBgm, cgBgm;
  std::vector<std::pair<char16_t, int32_t>> chr, chl;

  bool operator==(const Globals&) const = default;
};

std::vector<std::pair<char16_t, int32_t>> Pairs(const std::vector<CharacterPosition>& positions) {
  std::vector<std::pair<char16_t, int32_t>> pairs;
  for (const CharacterPosition& p : positions) pairs.emplace_back(p.letter, p.x);
  return pairs;
}
std::vector<CharacterPosition> Positions(const std::vector<std::pair<char16_t, int32_t>>& pairs) {
  std::vector<CharacterPosition> positions;
  for (const auto& [letter, x] : pairs) positions.push_back({letter, x});
  return positions;
}

// The values fill the fields of Globals by position, so both lists have to keep the same order.
// The three integers share a type, and swapping them here would still compile.
Globals Read() {
  return {g_heroFamilyName, g_heroGivenName, g_titleMenuX, g_titleMenuY, g_endingCount, g_titleBgmName,
          g_cgModeBgmName, Pairs(g_chrPositions), Pairs(g_chlPositions)};
}
void Write(const Globals& g) {
  // Both arrays are zeroed first because the copies below bring no terminator: a one-letter name
  // written over a longer one would keep the old tail. A name has to fit its array with a zero to
  // spare.
  std::fill(std::begin(g_heroFamilyName), std::end(g_heroFamilyName), 0);
  std::fill(std::begin(g_heroGivenName), std::end(g_heroGivenName), 0);
  std::copy(g.family.begin(), g.family.end(), g_heroFamilyName);
  std::copy(g.given.begin(), g.given.end(), g_heroGivenName);
  g_titleMenuX = g.menuX;
  g_titleMenuY = g.menuY;
  g_endingCount = g.ending;
  g_titleBgmName = g.titleBgm;
  g_cgModeBgmName = g.cgBgm;
  g_chrPositions = Positions(g.chr);
  g_chlPositions = Positions(g.chl);
}

// No field holds its zero or empty default, so a case that expects no change also catches a value
// that was cleared instead of kept.
const Globals kBefore{u"前", u"後", 1, 2, 3, u"T0", u"C0", {{u'Q', 5}}, {{u'R', 6}}};

class GameConfigTest : public ScreenPlayTest {
 protected:
  void TearDown() override {
    Write(Globals{});
    ScreenPlayTest::TearDown();
  }
};

TEST_F(GameConfigTest, DocumentsGoodPartialAndHostile) {
  const std::u16string longName(80, u'名');
  struct Case {
    const char* what;
    std::u16string xml;  // empty: no config.xml at all
    Globals after;
  };
  // Builds an expected result from kBefore, so a case names just the fields its document changes
  // and the comparison still covers the rest.
  const auto changed = [](auto edit) {
    Globals g = kBefore;
    edit(g);
    return g;
  };
  // In the whole document the later title music wins (T2), "Bee" is cut to B, "a" becomes A,
  // "12px" reads as 12, and both entries for A stay in document order. A menu position out of
  // range is refused as a pair: "0,321" leaves menuX at 1 instead of setting it to 0.
  const Case cases[] = {
      {"no config.xml", u"", kBefore},  // first: the others write one
      {"whole",
       u"<config><system><name first=\"瀬川\" last=\"湊\"/><title menu=\"520,190\"/><ending credit=\"4\"/>"
       u"<bgm mode=\"title\" name=\"T1\"/><bgm mode=\"cgmode\" name=\"C1\"/><bgm mode=\"other\" name=\"X\"/>"
       u"<bgm mode=\"title\" name=\"T2\"/>"
       u"<chr><pos name=\"a\" x=\"250\"/><pos name=\"*\" x=\"-4\"/><pos name=\"Bee\" x=\"12px\"/></chr>"
       u"<chl><pos name=\"A\" x=\"60\"/><pos name=\"a\" x=\"70\"/></chl></system></config>",
       {u"瀬川", u"湊", 520, 190, 4, u"T2", u"C1", {{u'A', 250}, {u'*', -4}, {u'B', 12}}, {{u'A', 60}, {u'A', 70}}}},
      {"only a family name", u"<c><system><name first=\"x\"/></system></c>",
       changed([](Globals& g) { g.family.assign(1, u'x'); })},
      {"an empty chr clears its table", u"<c><system><chr/></system></c>", changed([](Globals& g) { g.chr.clear(); })},
      {"not well formed", u"<c><system><name first=\"x\"", kBefore},
      {"no system", u"<c><cgalbum/></c>", kBefore},
      {"numbers that do not read", u"<c><system><title menu=\"x,1\"/><ending credit=\"many\"/></system></c>", kBefore},
      {"half a menu position", u"<c><system><title menu=\"30\"/></system></c>", changed([](Globals& g) { g.menuX = 30; })},
      {"a menu off the screen", u"<c><system><title menu=\"99999999999,10\"/></system></c>", kBefore},
      {"a menu past the bottom", u"<c><system><title menu=\"0,321\"/></system></c>", kBefore},
      {"a name of 80 characters", u"<c><system><name last=\"" + longName + u"\"/></system></c>",
       changed([&](Globals& g) { g.given = longName.substr(0, 63); })},
      {"positions without a name are left out", u"<c><system><chl><pos x=\"1\"/><pos name=\"\" x=\"2\"/></chl></system></c>",
       changed([](Globals& g) { g.chl.clear(); })},
      {"music without a name", u"<c><system><bgm mode=\"title\"/></system></c>", kBefore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.xml.empty()) WriteConfig(c.xml);
    // The globals outlive a call, so they are put back before each read; otherwise a case would
    // start from the result of the one before.
    Write(kBefore);
    ReadGameConfig();
    EXPECT_TRUE(Read() == c.after);
  }
}

TEST(ConfigNumbersTest, ReadAsSwscanfDoesAndStopAtTheFirstMismatch) {
  // Blanks are skipped before a number but not before a comma, so "1 ,2" stops after one value
  // while " -1, +2,3x" gives three. Numbers too large for 32 bits are held at the nearest limit
  // and still count as read.
  const struct {
    const char16_t* text;
    size_t read;
    std::array<int32_t, 3> values;  // the targets start as 7, 7, 7
  } cases[] = {
      {u"1,2,3", 3, {1, 2, 3}},     {u" -1, +2,3x", 3, {-1, 2, 3}}, {u"1 ,2", 1, {1, 7, 7}},
      {u"1,,3", 1, {1, 7, 7}},      {u"", 0, {7, 7, 7}},           {u"a", 0, {7, 7, 7}},
      {u"99999999999,-99999999999", 2, {INT32_MAX, INT32_MIN, 7}}, {u"4", 1, {4, 7, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf16ToCp932(c.text));
    // The starting 7 shows which targets were left alone: "1,,3" has to end as 1, 7, 7.
    std::array<int32_t, 3> values{7, 7, 7};
    EXPECT_EQ(ScanNumbers(c.text, values), c.read);
    EXPECT_EQ(values, c.values);
  }
}

}  // namespace
}  // namespace screen_play_test
