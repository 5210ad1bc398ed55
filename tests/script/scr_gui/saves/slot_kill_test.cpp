#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "script/scr_gui/saves/save_fixture.h"
#include "script/scr_gui/saves/slot_file.h"

namespace save_test {
namespace {

class SlotKillTest : public SaveTest {};

// A child process saves over an existing slot and is killed at many moments of its save, from
// before it begins to after it has finished; the slot always reads back as the old save or the new.
TEST_F(SlotKillTest, AKilledSaveLeavesTheOldSaveOrTheNew) {
  constexpr int32_t kSlot = 4;
  constexpr int kKills = 40;
  TextScript::g_currentPage = 1;
  TextScript::SetVariable(TextScript::g_variableTable, u"OLD", 1);
  TextScript::SnapshotVariables();
  ASSERT_EQ(SaveSlot(kSlot, u"old"), 1);
  const Bytes old = ReadBytes(SlotName(kSlot));

  // A larger new save, so that its write takes a while.
  TextScript::g_currentPage = 2;
  for (int i = 0; i < 3000; ++i) TextScript::SetVariable(TextScript::g_variableTable, platform::Utf8ToUtf16("V" + std::to_string(i)), i);
  TextScript::SnapshotVariables();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(SaveSlot(kSlot + 1, u"new"), 1);
  const auto saveTime = std::chrono::steady_clock::now() - start;
  const size_t newSize = ReadBytes(SlotName(kSlot + 1)).size();

  int olds = 0, news = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      const char byte = 1;
      if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
      ::_exit(SaveSlot(kSlot, u"new") == 1 ? 0 : 1);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(saveTime * kill / (kKills * 2 / 3));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    const Bytes now = ReadBytes(SlotName(kSlot));
    const std::optional<SlotContents> contents = ParseSlotFile(now);
    if (now == old) {
      ++olds;
    } else {
      ASSERT_TRUE(contents) << "kill " << kill << ": " << now.size() << " bytes";
      EXPECT_EQ(now.size(), newSize) << "kill " << kill;
      EXPECT_EQ(contents->page, 2) << "kill " << kill;
      EXPECT_EQ(contents->variables.size(), 3001u) << "kill " << kill;
      ++news;
    }
    ASSERT_TRUE(platform::WriteFileBytes(SaveSlotPath(kSlot), old.data(), old.size()));
  }
  RecordProperty("old", olds);
  RecordProperty("new", news);
  EXPECT_EQ(olds + news, kKills);
}

}  // namespace
}  // namespace save_test
