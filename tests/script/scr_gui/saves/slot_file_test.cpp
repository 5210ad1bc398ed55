/*
 * Pins down the bytes of a save slot file and what saving, loading, header reads, comment changes
 * and deletion do with whole, damaged and absent files. The tests work from two sides: some set
 * the script globals, save, and compare raw bytes, while others write hand-built bytes to a slot
 * and check which globals a load fills. A save takes its variables from the snapshot made at the
 * start of a page, not from the live table, so the order of SetVariable and SnapshotVariables
 * calls matters throughout. The parameterized part feeds files cut or malformed at chosen points
 * through one test body.
 */
#include <gtest/gtest.h>

#include <optional>

#include "script/scr_gui/saves/save_fixture.h"
#include "script/scr_gui/saves/slot_file.h"

namespace save_test {
namespace {

using TextScript::g_variableSnapshot;
using TextScript::g_variableTable;

class SlotFileTest : public SaveTest {};

// Flattens the live table in its iteration order, so comparing the result with a list checks the
// order of the variables as well as their names and values.
std::vector<std::pair<std::u16string, int32_t>> LiveVariables() {
  std::vector<std::pair<std::u16string, int32_t>> variables;
  for (const auto& [hash, record] : g_variableTable) variables.emplace_back(record->name, record->value);
  return variables;
}

TEST_F(SlotFileTest, WritesEveryFieldInPlace) {
  SetRecord(g_bgState, 2, "ABC1203");
  SetRecord(g_chlState, 1, std::string(30, 'c') + "X");                  // 31 bytes, no NUL
  SetRecord(g_bgmState, 1, std::string(29, 'm') + "\x82\xA0");           // a character across byte 30
  SetRecord(g_se1State, 2, "SE05");
  TextScript::g_currentPage = 42;
  TextScript::SetVariable(g_variableTable, u"B1", 7);
  // B1 was created before the two A names, so the expected A1, A2, B1 in the file shows that the
  // table's order decides and not creation order alone.
  TextScript::SetVariable(g_variableTable, u"A1", -3);
  TextScript::SetVariable(g_variableTable, u"A2", 0x12345678);
  TextScript::SnapshotVariables();
  TextScript::SetVariable(g_variableTable, u"A1", 99);  // after the page began: not saved
  const platform::SYSTEMTIME time{2024, 5, 5, 17, 13, 4, 59, 250};
  // 33 bytes: the last character does not fit into 32.
  const Bytes file = BuildSlotFile(u"a" + std::u16string(16, u'あ'), time);

  // One byte for "a" and fifteen two-byte characters make 31 bytes; the sixteenth would need bytes
  // 32 and 33. The resize supplies the zero that ends the text inside its field.
  Bytes comment = B("a") + Sjis(std::u16string(15, u'あ'));
  comment.resize(kSlotCommentField, 0);
  Bytes times;
  // Each of the eight time fields is stored as 16 bits, low byte first: 2024 is 0x07E8 and becomes
  // E8 07.
  for (const uint16_t field : {2024, 5, 5, 17, 13, 4, 59, 250}) times = times + Bytes{uint8_t(field), uint8_t(field >> 8)};
  Bytes header(kThumbnailInfoBytes, 0);
  StoreU32(header.data(), 40);
  StoreU32(header.data() + 4, 140);
  StoreU32(header.data() + 8, 105);
  StoreU16(header.data() + 12, 1);
  StoreU16(header.data() + 14, 32);
  // Same hash (first letter) keeps creation order; A sorts before B.
  const Bytes variables = Z("A1") + U32(uint32_t(-3)) + Z("A2") + U32(0x12345678) + Z("B1") + U32(7) + Bytes{0};
  // Each row is compared at its own offset, so a failure names the field that moved or changed.
  // The five state records lie 32 bytes apart, and the backlog begins after them with a single
  // zero byte when it is empty.
  const struct {
    const char* field;
    size_t offset;
    Bytes bytes;
  } fields[] = {
      {"reserved word", 0, Bytes(4, 0)},
      {"comment", kSlotCommentOffset, comment},
      {"time", kSlotTimeOffset, times},
      {"page", kSlotPageOffset, U32(42)},
      {"thumbnail header", kThumbnailOffset, header},
      {"zeros after the pixels", kThumbnailOffset + kThumbnailInfoBytes + kThumbnailPixelBytes, Bytes(6736, 0)},
      {"background", kStateRecordsOffset, Record(2, "ABC1203")},
      {"CHL cut at 30", kStateRecordsOffset + 32, Record(1, std::string(30, 'c'))},
      {"music cut before a split character", kStateRecordsOffset + 64, Record(1, std::string(29, 'm'))},
      {"effect 1", kStateRecordsOffset + 96, Record(2, "SE05")},
      {"effect 2", kStateRecordsOffset + 128, Record(0, "")},
      {"empty backlog", kBacklogOffset, Bytes{0}},
      {"snapshot variables", kBacklogOffset + 1, variables},
  };
  // This has to be an ASSERT: the loop below forms iterators from fixed offsets, which would run
  // past the end of a shorter file.
  ASSERT_EQ(file.size(), kBacklogOffset + 1 + variables.size());
  for (const auto& [field, offset, bytes] : fields)
    EXPECT_EQ(Bytes(file.begin() + offset, file.begin() + offset + bytes.size()), bytes) << field;
}

TEST_F(SlotFileTest, LoadFillsRecordsBacklogVariablesAndStartPage) {
  // The variable and the backlog line set here must be gone after the load, which replaces both
  // lists instead of adding to them. The read bits and the hero's name must survive it.
  TextScript::SetVariable(g_variableTable, u"OLD", 1);
  g_backlog->push_back({u"old line", u"v01"});
  g_readPageBits[3] = 0x55;
  g_heroFamilyName[0] = u'姓';
  // The tail holds the backlog texts, each ended by NUL, then an empty string that closes the
  // backlog, then pairs of a name and a 32-bit value, closed by another empty name.
  WriteBytes(SlotName(5), SlotWith(9, PlainRecords(),
                                   Z("\x88\xEA\x8D\x73\x96\xDA") + Z("second") + Bytes{0} +  // "一行目"
                                       Z("X") + U32(5) + Z("Y") + U32(uint32_t(-1)) + Bytes{0}));
  ASSERT_TRUE(LoadGameSlot(5));
  EXPECT_EQ(g_loadStartPage, 9);
  EXPECT_EQ(g_bgState.state, 2);
  EXPECT_STREQ(g_bgState.name, "ABC1203");
  EXPECT_STREQ(g_chlState.name, "A01");
  EXPECT_STREQ(g_bgmState.name, "M01");
  EXPECT_EQ(g_se1State.state, 2);
  EXPECT_EQ(g_se2State.state, 0);
  ASSERT_EQ(g_backlog->size(), 2u);
  EXPECT_EQ((*g_backlog)[0].text, u"一行目");
  // The slot stores only the text of a backlog line, so its voice comes back empty.
  EXPECT_EQ((*g_backlog)[0].voice, u"");
  EXPECT_EQ((*g_backlog)[1].text, u"second");
  const std::vector<std::pair<std::u16string, int32_t>> expected = {{u"X", 5}, {u"Y", -1}};
  EXPECT_EQ(LiveVariables(), expected);
  // The load fills the snapshot as well as the live table. Since a save writes the snapshot, a
  // save made before the next page start still has the loaded values to store.
  ASSERT_EQ(g_variableSnapshot.size(), 2u);
  EXPECT_EQ(g_variableSnapshot.begin()->second->name, u"X");
  // Not part of a slot.
  EXPECT_EQ(g_readPageBits[3], 0x55);
  EXPECT_EQ(g_heroFamilyName[0], u'姓');
}

TEST_F(SlotFileTest, SaveThenLoadBringsBackTheStateOfThePageStart) {
  SetRecord(g_bgState, 3, "A01B02C");
  SetRecord(g_se2State, 2, "SE09");
  TextScript::g_currentPage = 12;
  TextScript::SetVariable(g_variableTable, u"FLAG", 3);
  TextScript::SnapshotVariables();
  // FLAG is 3 in the snapshot and 4 in the live table at the time of the save; the 3 checked after
  // the load proves which one was written.
  TextScript::SetVariable(g_variableTable, u"FLAG", 4);
  ASSERT_EQ(SaveSlot(7, u"コメント"), 1);

  // Wiping the globals makes sure that what is checked below can only come from the file. The data
  // folder is set again because slot paths are built from it.
  ResetSaveState();
  g_dataFolder = dir_.Path() + u"/";
  ASSERT_TRUE(LoadGameSlot(7));
  EXPECT_EQ(g_loadStartPage, 12);
  EXPECT_EQ(g_bgState.state, 3);
  EXPECT_STREQ(g_bgState.name, "A01B02C");
  EXPECT_STREQ(g_se2State.name, "SE09");
  EXPECT_EQ(TextScript::GetNumericValue(u"FLAG", -1), 3);
  uint8_t header[kSlotHeaderBytes];
  ASSERT_EQ(ReadSlotHeader(7, header), 1);
  // The string is built up to the first NUL, so this also relies on the comment field being
  // zero-filled after the eight bytes of the text.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header + kSlotCommentOffset)), platform::Utf16ToCp932(u"コメント"));
}

// One slot file and what a load must make of it. When loads is false the two lists are not looked
// at, because the test then checks that the earlier state is untouched. The name becomes part of
// the test's name, so it may hold only letters, digits and underscores and must be unique.
struct DamagedCase {
  const char* name;
  Bytes file;
  bool loads;
  std::vector<std::u16string> backlog;
  std::vector<std::pair<std::u16string, int32_t>> variables;
};

std::vector<DamagedCase> DamagedCases() {
  const Bytes records = PlainRecords();
  // Sixty-one lines are one more than the backlog keeps. The oldest, "1", is dropped and "2" to
  // "61" remain in order.
  Bytes backlog61;
  std::vector<std::u16string> newest60;
  for (int i = 1; i <= 61; ++i) {
    backlog61 = backlog61 + Z(std::to_string(i));
    if (i > 1) newest60.push_back(platform::Cp932ToUtf16(std::to_string(i)));
  }
  // One byte short of the complete records is enough for the load to be refused, while a file that
  // ends right after them loads with an empty backlog and no variables.
  Bytes cutRecords = SlotWith(1, records, {});
  cutRecords.pop_back();
  // Past the records a cut file still loads, keeping each entry that is complete: Y with two of
  // its four value bytes is dropped and X stays. Over-long texts are shortened but skipped whole,
  // so the value 8 after the 128-byte name is still found. That name is cut to 126 bytes because
  // its last character covers bytes 127 and 128.
  return {
      {"EndsInsideTheRecords", cutRecords, false, {}, {}},
      {"EndsAfterTheRecords", SlotWith(1, records, {}), true, {}, {}},
      {"BacklogTextWithoutNul", SlotWith(1, records, Z("one") + B("tw")), true, {u"one"}, {}},
      {"ValueCutShort", SlotWith(1, records, Bytes{0} + Z("X") + U32(1) + Z("Y") + Bytes{2, 0}), true, {}, {{u"X", 1}}},
      {"NameWithoutNul", SlotWith(1, records, Bytes{0} + Z("X") + U32(1) + B("YY")), true, {}, {{u"X", 1}}},
      {"EmptyNameEndsTheVariables", SlotWith(1, records, Bytes{0} + Z("X") + U32(1) + Bytes{0} + Z("Y") + U32(2)),
       true, {}, {{u"X", 1}}},
      {"LongTextsCutAt127", SlotWith(1, records, Z(std::string(200, 'a')) + Bytes{0} +
                                                     Z(std::string(126, 'n') + "\x82\xA0") + U32(8) + Bytes{0}),
       true, {std::u16string(127, u'a')}, {{std::u16string(126, u'n'), 8}}},
      {"MoreThanTheBacklogHolds", SlotWith(1, records, backlog61 + Bytes{0, 0}), true, newest60, {}},
  };
}

class DamagedSlotTest : public SlotFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSlotTest, ReadsOnlyWhatTheFileHolds) {
  const DamagedCase& c = GetParam();
  // KEEP and page 77 are markers. A refused load must leave both as they are, and a successful one
  // must remove KEEP, which no expected list contains.
  TextScript::SetVariable(g_variableTable, u"KEEP", 1);
  g_loadStartPage = 77;
  WriteBytes(SlotName(2), c.file);
  ASSERT_EQ(LoadGameSlot(2), c.loads);
  if (!c.loads) {
    EXPECT_EQ(g_loadStartPage, 77);
    EXPECT_EQ(TextScript::GetNumericValue(u"KEEP", 0), 1);
    // The cut file does hold a complete background record, so a zero state shows that the load
    // checks the length before it changes anything.
    EXPECT_EQ(g_bgState.state, 0);
    return;
  }
  std::vector<std::u16string> backlog;
  for (const BacklogEntry& entry : *g_backlog) backlog.push_back(entry.text);
  EXPECT_EQ(backlog, c.backlog);
  EXPECT_EQ(LiveVariables(), c.variables);
}

INSTANTIATE_TEST_SUITE_P(Slots, DamagedSlotTest, ::testing::ValuesIn(DamagedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotFileTest, RecordNamesAreCutInsideTheirField) {
  // No NUL in the 31 bytes, and a character that would pass byte 30.
  WriteBytes(SlotName(4), SlotWith(1, Record(2, std::string(31, 'n')) + Record(1, std::string(29, 'c') + "\x82\xA0") +
                                          Bytes(3 * kStateRecordBytes, 0),
                                   Bytes{0, 0}));
  // At most 30 bytes of a name are kept. The 31 n's lose one, and the two-byte character after 29
  // c's is dropped whole, since keeping only its first byte would leave half a character.
  ASSERT_TRUE(LoadGameSlot(4));
  EXPECT_EQ(std::string(g_bgState.name), std::string(30, 'n'));
  EXPECT_EQ(std::string(g_chlState.name), std::string(29, 'c'));
}

TEST_F(SlotFileTest, HeaderAndThumbnailReadsStayInsideTheFile) {
  Bytes shortFile = B("RSVD") + Z("memo");
  WriteBytes(SlotName(8), shortFile);
  uint8_t header[kSlotHeaderBytes];
  // The buffers are filled with 0xEE first, so zeros found afterwards must have been written by
  // the read itself.
  std::memset(header, 0xEE, sizeof header);
  ASSERT_EQ(ReadSlotHeader(8, header), 1);
  // The file has nine bytes, four of "RSVD" and five of "memo" with its NUL. The rest of the
  // header must read as zeros.
  shortFile.resize(kSlotHeaderBytes, 0);
  EXPECT_EQ(Bytes(header, header + kSlotHeaderBytes), shortFile);
  static uint8_t thumbnail[kThumbnailBytes];
  std::memset(thumbnail, 0xEE, sizeof thumbnail);
  // The file ends long before the thumbnail, yet the read still succeeds and yields an all-zero
  // picture; only a slot without a file or with a bad number returns 0.
  ASSERT_EQ(ReadSlotThumbnail(8, thumbnail), 1);
  EXPECT_EQ(std::count(thumbnail, thumbnail + kThumbnailBytes, 0), static_cast<long>(kThumbnailBytes));

  // Slot 9 is a valid number without a file, while 0 and 100 lie just outside the range 1 to 99.
  // The header is cleared even when the read fails.
  for (const int32_t slot : {9, 0, 100}) {
    std::memset(header, 0xEE, sizeof header);
    EXPECT_EQ(ReadSlotHeader(slot, header), 0) << slot;
    EXPECT_EQ(header[0], 0) << slot;
    EXPECT_EQ(ReadSlotThumbnail(slot, thumbnail), 0) << slot;
  }
}

TEST_F(SlotFileTest, CommentChangeKeepsEveryOtherByte) {
  TextScript::g_currentPage = 3;
  ASSERT_EQ(SaveSlot(6, u"old comment that is long"), 1);
  const Bytes before = ReadBytes(SlotName(6));
  // 33 bytes: the last character is left out.
  const std::string comment = "x" + platform::Utf16ToCp932(std::u16string(16, u'あ'));
  ASSERT_TRUE(SetSlotComment(6, comment));
  // The expected file is the old one with only the comment field replaced: zeros over the whole
  // field, then 31 bytes, which are "x" and fifteen two-byte characters. A changed page, time or
  // thumbnail would make the comparison fail.
  Bytes expected = before;
  std::fill_n(expected.begin() + kSlotCommentOffset, kSlotCommentField, 0);
  std::copy_n(comment.begin(), 31, expected.begin() + kSlotCommentOffset);
  EXPECT_EQ(ReadBytes(SlotName(6)), expected);

  // Changing a comment neither creates a missing slot nor extends a file too short to hold the
  // field.
  EXPECT_FALSE(SetSlotComment(10, "x"));
  EXPECT_FALSE(Exists(SlotName(10)));
  WriteBytes(SlotName(11), B("short"));
  EXPECT_FALSE(SetSlotComment(11, "x"));
  EXPECT_EQ(ReadBytes(SlotName(11)), B("short"));
}

TEST_F(SlotFileTest, FailedSaveReportsZeroAndKeepsTheOldFile) {
  WriteBytes(SlotName(3), B("old save"));
  // The temporary file cannot be made where a folder of its name stands.
  ASSERT_TRUE(platform::CreateDirectories(dir_.File(SlotName(3) + ".tmp")));
  EXPECT_EQ(SaveSlot(3, u""), 0);
  EXPECT_EQ(ReadBytes(SlotName(3)), B("old save"));
  // A save does not create the folder it is to write into; it reports 0 and leaves the disk as it
  // was.
  EXPECT_EQ(SaveGameFile(dir_.File("missing/save01.dat"), u""), 0);
  EXPECT_FALSE(Exists("missing"));
  EXPECT_EQ(SaveSlot(0, u""), 0);
  EXPECT_EQ(SaveSlot(100, u""), 0);
}

TEST_F(SlotFileTest, SlotPathsPresenceAndDeletion) {
  EXPECT_EQ(SaveSlotPath(7), g_dataFolder + u"save/save07.dat");
  EXPECT_EQ(SaveSlotPath(99), g_dataFolder + u"save/save99.dat");
  WriteBytes(SlotName(7), B("x"));
  ASSERT_TRUE(platform::CreateDirectories(dir_.File(SlotName(8))));
  EXPECT_TRUE(SlotExists(7));
  EXPECT_FALSE(SlotExists(8));  // a folder is no slot
  EXPECT_FALSE(SlotExists(9));
  DeleteSlot(7);
  // Slot 9 has no file, so deleting it must simply do nothing.
  DeleteSlot(9);
  EXPECT_FALSE(SlotExists(7));
}

// Adds a compiled script of three texts separated by blank lines, against which the page number
// stored in a slot is judged.
class SlotLoadableTest : public SlotFileTest {
 protected:
  void SetUp() override {
    SlotFileTest::SetUp();
    script_.Compile(platform::Utf16ToCp932(u"一\n\n二\n\n三\n"), "test.txt");
  }
  TextScript::ScriptStateGroup script_;
};

TEST_F(SlotLoadableTest, OnlyWholeSlotsOfARunnablePage) {
  const struct {
    int32_t page;
    bool whole;
    bool loadable;
  } cases[] = {{1, true, true}, {2, true, true}, {3, true, false}, {0, true, true}, {-5, true, false}, {2, false, false}};
  // Pages 0, 1 and 2 can be started in this script, while 3 and -5 cannot. The last case repeats
  // the good page 2 in a file one byte short of the backlog, so there only the length can be the
  // reason for refusal.
  for (const auto& c : cases) {
    Bytes file = SlotWith(c.page, PlainRecords(), Bytes{0, 0});
    if (!c.whole) file.resize(kBacklogOffset - 1);
    WriteBytes(SlotName(1), file);
    EXPECT_EQ(IsSlotLoadable(1, script_), c.loadable) << c.page << " " << c.whole;
  }
  EXPECT_FALSE(IsSlotLoadable(2, script_));
}

TEST_F(SlotLoadableTest, ASaveOfTheFirstPageStartsAtTheFirstStatement) {
  TextScript::g_currentPage = 0;  // no page break passed yet
  ASSERT_EQ(SaveSlot(3, u""), 1);
  EXPECT_TRUE(IsSlotLoadable(3, script_));
  EXPECT_FALSE(IsSlotLoadable(3, TextScript::ScriptStateGroup{})) << "a script without statements";
  ASSERT_TRUE(LoadGameSlot(3));
  // The stored page 0 is not used as it stands: the load turns it into the index of the first
  // statement. An empty script has no such statement, which is why the slot is not loadable with
  // it.
  EXPECT_EQ(g_loadStartPage, TextScript::ScriptStateGroup::kFirstStatement);
}

}  // namespace
}  // namespace save_test
