/*
 * Checks the quick save ring in slots 91 to 99: a successful QuickSave moves the present slots up
 * by one, drops 99 and puts the new save in 91. Old slots are filled with plain text naming their
 * number, so a moved file still tells where it came from, while the new save is known by its page,
 * 55. Two tests block a path with a folder and check that a failed save leaves the ring as it was.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "script/scr_gui/saves/save_fixture.h"
#include "script/scr_gui/saves/slot_file.h"

namespace save_test {
namespace {

class QuickSaveTest : public SaveTest {
 protected:
  // Each present slot holds its own number as its text.
  void Fill(const std::set<int32_t>& slots) const {
    for (const int32_t slot : slots) WriteBytes(SlotName(slot), B("old " + std::to_string(slot)));
  }
  // Slot number -> what it holds: "old N" for an older save, "new" for the quick save.
  std::map<int32_t, std::string> Ring() const {
    std::map<int32_t, std::string> ring;
    // Reads every slot, not just the ring, so a change to slot 1 or 90 would show as well.
    for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
      if (!SlotExists(slot)) continue;
      const std::optional<SlotContents> contents = ReadSlotFile(slot);
      ring[slot] = contents && contents->page == 55 ? "new" : dir_.Read(SlotName(slot));
    }
    return ring;
  }
};

TEST_F(QuickSaveTest, NewestGoesToNinetyOneAndTheOthersMoveUp) {
  const struct {
    const char* name;
    std::set<int32_t> present;
    std::map<int32_t, std::string> after;
  } cases[] = {
      {"none", {}, {{91, "new"}}},
      {"some with a gap", {91, 93, 97}, {{91, "new"}, {92, "old 91"}, {94, "old 93"}, {98, "old 97"}}},
      {"all",
       {91, 92, 93, 94, 95, 96, 97, 98, 99},
       {{91, "new"}, {92, "old 91"}, {93, "old 92"}, {94, "old 93"}, {95, "old 94"}, {96, "old 95"},
        {97, "old 96"}, {98, "old 97"}, {99, "old 98"}}},
      {"other slots stay", {1, 90, 99}, {{1, "old 1"}, {90, "old 90"}, {91, "new"}}},
  };
  TextScript::g_currentPage = 55;
  for (const auto& c : cases) {
    // The ring left by one case would otherwise be moved up again by the next.
    for (int32_t slot = 1; slot <= kSlotCount; ++slot) DeleteSlot(slot);
    Fill(c.present);
    EXPECT_EQ(QuickSave(), 1) << c.name;
    EXPECT_EQ(Ring(), c.after) << c.name;
    EXPECT_FALSE(Exists("save/quick.dat")) << c.name;
    // The result is a line index counted from 0, so slot 91 is 90.
    EXPECT_EQ(FindNewestQuickSlot(), 90) << c.name;
  }
}

TEST_F(QuickSaveTest, AMoveThatCannotHappenOverwritesNothing) {
  TextScript::g_currentPage = 55;
  Fill({91, 92, 93, 94, 95, 96, 97, 98});
  // Slot 99 cannot be removed or replaced: a folder stands in its place.
  ASSERT_TRUE(platform::CreateDirectories(dir_.File(SlotName(99) + "/x")));
  // Slot 98 cannot move into 99, so 91 to 98 must all stay. Had the moves begun at 91, slot 92
  // would already be lost when the block was met.
  EXPECT_EQ(QuickSave(), 0);
  std::map<int32_t, std::string> expected;
  for (int32_t slot = 91; slot <= 98; ++slot) expected[slot] = "old " + std::to_string(slot);
  EXPECT_EQ(Ring(), expected);
  // The new save is kept aside, never over an old one.
  EXPECT_TRUE(Exists("save/quick.dat"));
}

TEST_F(QuickSaveTest, FailedSaveLeavesTheRingAlone) {
  Fill({91, 92});
  // A folder with the temporary file's name makes the write fail before any slot is moved.
  ASSERT_TRUE(platform::CreateDirectories(dir_.File("save/quick.dat.tmp")));
  EXPECT_EQ(QuickSave(), 0);
  EXPECT_EQ(Ring(), (std::map<int32_t, std::string>{{91, "old 91"}, {92, "old 92"}}));
}

TEST_F(QuickSaveTest, NewestQuickSlotIsTheFirstPresentFromNinetyOne) {
  const struct {
    std::set<int32_t> present;
    int32_t index;
  } cases[] = {{{}, -1}, {{99}, 98}, {{93, 95}, 92}, {{91, 99}, 90}, {{1, 90}, -1}};
  // The lowest slot number wins, not the latest write: Fill writes 91 before 99, yet {91, 99}
  // gives 90. Slots 1 and 90 lie outside the ring and give -1.
  for (const auto& c : cases) {
    for (int32_t slot = 1; slot <= kSlotCount; ++slot) DeleteSlot(slot);
    Fill(c.present);
    EXPECT_EQ(FindNewestQuickSlot(), c.index);
  }
}

}  // namespace
}  // namespace save_test
