/*
 * Checks how the system data file save00.dat is written and read: a fixed block of 2308 bytes with
 * the last slot, two names and the read-page bits, followed by two lists of names. The tests
 * compare whole files byte for byte, read them back into cleared globals, and feed in cut or
 * out-of-range content. The globals and a ScriptStateGroup_App share the data, the scene names
 * being in the group and the rest in globals.
 */
#include <gtest/gtest.h>

#include "script/scr_gui/saves/save_fixture.h"
#include "script/scr_gui/script_group_app.h"

namespace save_test {
namespace {

// Builds expected files independently of the writer under test, so that an error made equally in
// writing and reading would still show.
class SystemDataTest : public SaveTest {
 protected:
  static void SetName(char16_t* field, std::u16string_view name) {
    // The whole field is cleared first so that no units of an earlier, longer name reach the file.
    // A name that fills the field gets no terminator.
    std::fill_n(field, kHeroNameUnits, char16_t{0});
    std::copy_n(name.begin(), std::min(name.size(), kHeroNameUnits), field);
  }
  static Bytes Utf16(std::u16string_view name) {
    Bytes bytes;
    for (const char16_t unit : name) bytes = bytes + Bytes{uint8_t(unit), uint8_t(unit >> 8)};
    return bytes;
  }
  // The 2308-byte block with the names' units as given (no terminator added).
  static Bytes Block(int32_t lastSlot, std::u16string_view family, std::u16string_view given, uint8_t firstBits) {
    Bytes block(kSystemBlockBytes, 0);
    StoreU32(block.data(), static_cast<uint32_t>(lastSlot));
    const Bytes f = Utf16(family), g = Utf16(given);
    std::copy(f.begin(), f.end(), block.begin() + kSystemFamilyNameOffset);
    std::copy(g.begin(), g.end(), block.begin() + kSystemGivenNameOffset);
    // Marks the first byte of the read bits, and the next line the last byte of the block, so both
    // ends of the bit field are covered.
    block[kSystemReadBitsOffset] = firstBits;
    block[kSystemBlockBytes - 1] = 0x01;
    return block;
  }
  ScriptStateGroup_App group_;
};

TEST_F(SystemDataTest, FirstRunWritesAFreshFileOf2310Bytes) {
  SetName(g_heroFamilyName, u"山田");
  SetName(g_heroGivenName, u"太郎");
  // With no file present, reading creates one from the current names. It has no last slot (-1) and
  // two empty lists, each a single zero byte: 2308 + 2 = 2310.
  ReadSystemData(group_);
  Bytes expected = Block(-1, u"山田", u"太郎", 0);
  expected[kSystemBlockBytes - 1] = 0;
  EXPECT_EQ(ReadBytes("save00.dat"), (expected + Bytes{0, 0}));
  EXPECT_EQ(ReadBytes("save00.dat").size(), 2310u);
}

TEST_F(SystemDataTest, WritesAndReadsEveryField) {
  g_lastSaveSlot = 12;
  SetName(g_heroFamilyName, u"山田");
  SetName(g_heroGivenName, u"太郎");
  g_readPageBits[0] = 0xA5;
  g_readPageBits[kReadPageBytes - 1] = 0x01;
  // The empty name must be skipped when writing, because an empty string marks the end of a list
  // and would hide S3 behind it.
  group_.sceneNames = {u"SCENE1", std::u16string(20, u'あ'), u"", u"S3"};  // 40 bytes: cut to 30
  *g_seenCgList = {u"ABC", u"XYZ"};
  ASSERT_TRUE(WriteSystemData(group_));
  const Bytes expected = Block(12, u"山田", u"太郎", 0xA5) + Z("SCENE1") +
                         Z(platform::Utf16ToCp932(std::u16string(15, u'あ'))) + Z("S3") + Bytes{0} + Z("ABC") +
                         Z("XYZ") + Bytes{0};
  EXPECT_EQ(ReadBytes("save00.dat"), expected);

  ResetSaveState();
  g_dataFolder = dir_.Path() + u"/";
  // A new, empty list makes sure that the names checked below come from the file.
  g_seenCgList = std::make_unique<std::vector<std::u16string>>();
  ScriptStateGroup_App next;
  ReadSystemData(next);
  EXPECT_EQ(g_lastSaveSlot, 12);
  EXPECT_EQ(std::u16string(g_heroFamilyName), u"山田");
  EXPECT_EQ(std::u16string(g_heroGivenName), u"太郎");
  EXPECT_EQ(g_readPageBits[0], 0xA5);
  EXPECT_EQ(g_readPageBits[kReadPageBytes - 1], 0x01);
  EXPECT_EQ(next.sceneNames, (std::vector<std::u16string>{u"SCENE1", std::u16string(15, u'あ'), u"S3"}));
  EXPECT_EQ(*g_seenCgList, (std::vector<std::u16string>{u"ABC", u"XYZ"}));
}

TEST_F(SystemDataTest, DamagedFilesReadOnlyWhatTheyHold) {
  const Bytes whole = Block(5, u"姓", u"名", 0x80);
  // Sixty-four units fill the name field and leave no room for a terminator, so only 63 are kept.
  // In the other name the limit of 63 would split the surrogate pair in units 62 and 63, so both
  // go and 62 remain.
  const std::u16string longName(64, u'x');
  std::u16string pairAtTheCut(62, u'y');
  pairAtTheCut += u"\U0001F600";  // units 62 and 63
  // A field counts only if the file holds all of it: a cut at byte 200 keeps the family name but
  // empties the given name, and one missing byte at the end voids all the read bits. In the lists,
  // names before the cut are kept. A last slot of 99 or -7 is read as -1.
  const struct {
    const char* name;
    Bytes file;
    int32_t lastSlot;
    std::u16string family, given;
    uint8_t firstBits;
    std::vector<std::u16string> scenes, seen;
  } cases[] = {
      {"block only", whole, 5, u"姓", u"名", 0x80, {}, {}},
      {"cut inside the bits", Bytes(whole.begin(), whole.end() - 1), 5, u"姓", u"名", 0, {}, {}},
      {"cut inside the given name", Bytes(whole.begin(), whole.begin() + 200), 5, u"姓", u"", 0, {}, {}},
      {"two bytes", Bytes{1, 0}, -1, u"", u"", 0, {}, {}},
      {"name without NUL at the end", whole + Z("A") + B("BB"), 5, u"姓", u"名", 0x80, {u"A"}, {}},
      {"second list cut", whole + Bytes{0} + Z("CG1") + B("CG"), 5, u"姓", u"名", 0x80, {}, {u"CG1"}},
      {"long names cut at 31", whole + Z(std::string(40, 's')) + Bytes{0} + Z("c") + Bytes{0}, 5, u"姓", u"名",
       0x80, {std::u16string(31, u's')}, {u"c"}},
      {"names without terminators", Block(5, longName, pairAtTheCut, 0), 5, std::u16string(63, u'x'),
       std::u16string(62, u'y'), 0, {}, {}},
      {"last slot out of range", Block(99, u"a", u"b", 0), -1, u"a", u"b", 0, {}, {}},
      {"last slot negative", Block(-7, u"a", u"b", 0), -1, u"a", u"b", 0, {}, {}},
  };
  for (const auto& c : cases) {
    // Each case starts from cleared globals, so a value left by the case before cannot pass for
    // one that was read.
    ResetSaveState();
    g_dataFolder = dir_.Path() + u"/";
    g_seenCgList = std::make_unique<std::vector<std::u16string>>();
    g_lastSaveSlot = -1;
    WriteBytes("save00.dat", c.file);
    ScriptStateGroup_App group;
    ReadSystemData(group);
    EXPECT_EQ(g_lastSaveSlot, c.lastSlot) << c.name;
    EXPECT_EQ(std::u16string(g_heroFamilyName), c.family) << c.name;
    EXPECT_EQ(std::u16string(g_heroGivenName), c.given) << c.name;
    EXPECT_EQ(g_readPageBits[0], c.firstBits) << c.name;
    EXPECT_EQ(group.sceneNames, c.scenes) << c.name;
    EXPECT_EQ(*g_seenCgList, c.seen) << c.name;
    EXPECT_EQ(ReadBytes("save00.dat"), c.file) << c.name;  // reading never writes
  }
}

TEST_F(SystemDataTest, AFileThatCannotBeReadIsNotReplaced) {
  // A folder in the file's place exists but cannot be read, unlike a first run where nothing is
  // there. Reading must then keep the current values and not write a fresh file.
  ASSERT_TRUE(platform::CreateDirectories(dir_.File("save00.dat")));
  g_lastSaveSlot = 3;
  ReadSystemData(group_);
  EXPECT_TRUE(platform::IsDirectory(dir_.File("save00.dat")));
  EXPECT_EQ(g_lastSaveSlot, 3);
  EXPECT_FALSE(WriteSystemData(group_));
}

}  // namespace
}  // namespace save_test
