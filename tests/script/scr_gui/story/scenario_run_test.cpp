// The scenario run: the start chosen by the title or a load, the run's results, the prologue, the
// system data written on every way out, and the run's failures.
#include "script/scr_gui/story/scenario_run.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "lib/exception.h"
#include "platform/debug_output.h"
#include "platform/message_box.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/story/read_pages.h"
#include "script/scr_gui/story/save_menu_items.h"
#include "script/scr_gui/story/scene_records.h"
#include "script/scr_gui/story/story_fixture.h"
#include "script/script_exception.h"

namespace story_test {
namespace {

// What the title's stand-in saw and answers.
struct Seen {
  // What the title answers: in the cases below 1 starts a new game, 0 quits, -1 asks for the title
  // again and 4 loads a slot.
  int32_t titleAnswer = 1;
  // Stays 0 when a run goes straight to a load without showing the title.
  int32_t titles = 0;
  // Copied as the title opens, before a statement has run, so it holds what came from the system
  // data.
  std::vector<std::u16string> scenesAtTitle;
};
Seen g_seen;

void InstallStandIns() {
  // Counts start afresh here, which lets a loop over cases call this once per case.
  g_seen = Seen{};
  g_storyCalls.titleScreen = [] {
    ++g_seen.titles;
    g_seen.scenesAtTitle = g_gameGroup->sceneNames;
    return g_seen.titleAnswer;
  };
}

class ScenarioRunTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    InstallStandIns();
  }
  bool SystemDataWritten() const { return std::filesystem::exists(driver.dataFolder().path() + "/save00.dat"); }
  // Needed before a later check in the same test, since the file of an earlier run would satisfy
  // SystemDataWritten. Removing a file that does not exist is no error.
  void ForgetSystemData() const { std::filesystem::remove(driver.dataFolder().path() + "/save00.dat"); }
};

// Two pages; PST marks show which statements ran.
constexpr std::u16string_view kTwoPages =
    u".PST FIRST = 1\n"
    u"\n"
    u".LAB SECOND\n"
    u".PST SECOND = 1\n"
    u"\n"
    u".PST THIRD = 1\n";

TEST_F(ScenarioRunTest, TheTitleOrTheLoadChoosesTheStart) {
  const struct Case {
    const char* what;
    // Result handed over from the run before: 0 and 1 lead to the title, a larger value loads slot
    // previous - 1, so 5 means slot 4.
    int32_t previous;
    int32_t title;
    int32_t result;
    int32_t titles;
    bool loaded;  // from the slot saved at page 2
    bool ran;
  } cases[] = {
      {"new game", 0, 1, 0, 1, false, true},
      {"title again", 0, -1, 1, 1, false, false},
      {"quit on the title", 1, 0, 0, 1, false, false},
      {"load chosen on the title", 0, 4, 0, 1, true, true},
      {"load asked by the last run", 5, 1, 0, 0, true, true},
  };
  WriteScript(kTwoPages);
  TextScript::SetVariable(TextScript::g_variableTable, u"SAVED", 3);
  // The snapshot comes before the slots are written, so that they carry SAVED = 3 for the loaded
  // cases to find.
  TextScript::SnapshotVariables();
  WriteSlot(3, 2);
  WriteSlot(4, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InstallStandIns();
    ForgetSystemData();
    g_seen.titleAnswer = c.title;
    // A leftover that has to be gone after the run, whichever way the run starts.
    TextScript::SetVariable(TextScript::g_variableTable, u"OLD", 7);
    // Both commands start disabled, so finding them enabled afterwards is the run's doing.
    EnableMenuCommand(kCmdTitle, false);
    EnableMenuCommand(kCmdLoad, false);
    EXPECT_EQ(Play(c.previous), c.result);
    EXPECT_EQ(g_seen.titles, c.titles);
    EXPECT_EQ(g_gameRoot, nullptr) << "the game screen goes with the run";
    // THIRD is set on the last page and shows that the script played to its end.
    EXPECT_EQ(driver.Variable(u"THIRD"), c.ran ? 1 : 0);
    // A load starts after page break 2 with the slot's variables; a new game at the first statement.
    EXPECT_EQ(driver.Variable(u"FIRST"), c.ran && !c.loaded ? 1 : 0);
    EXPECT_EQ(driver.Variable(u"SAVED"), c.loaded ? 3 : 0);
    EXPECT_EQ(driver.Variable(u"OLD", -1), -1) << "the live variables start empty";
    EXPECT_TRUE(SystemDataWritten());
    EXPECT_EQ(g_gameGroup, nullptr);
    EXPECT_FALSE(g_backlog);
    EXPECT_FALSE(g_seenCgList);
    EXPECT_TRUE(IsMenuCommandEnabled(kCmdTitle));
    // Load stays disabled when the title ended the run before the script began.
    EXPECT_EQ(IsMenuCommandEnabled(kCmdLoad), c.ran);
    TextScript::ClearVariableMap(TextScript::g_variableTable);
  }
}

TEST_F(ScenarioRunTest, ThePrologueSkipStartsAtThePageOfPrsk) {
  g_storyCalls.titleScreen = [] {
    g_skipPrologue = 1;
    return 1;
  };
  const struct Case {
    const char* what;
    std::u16string_view script;
    bool skipped;
  } cases[] = {
      {"label after a page break", u".PST A = 1\n\n.LAB PRSK\n.PST B = 1\n", true},
      {"no such label", u".PST A = 1\n\n.LAB OTHER\n.PST B = 1\n", false},
      {"no page break in front", u".PST A = 1\n.LAB PRSK\n.PST B = 1\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteScript(c.script);
    platform::DebugOutputCapture debug;
    EXPECT_EQ(Play(), 0);
    // Without a usable label the run falls back to the first statement, so A and B are both set.
    // In the third case PRSK sits on the first page and is no start of its own.
    EXPECT_EQ(driver.Variable(u"A"), c.skipped ? 0 : 1);
    EXPECT_EQ(driver.Variable(u"B"), 1);
    // The request is used up even when the skip fails; otherwise it would carry over to the next
    // new game.
    EXPECT_EQ(g_skipPrologue, 0);
    EXPECT_EQ(debug.Text().empty(), c.skipped) << "a missing or broken label is reported";
  }
}

TEST_F(ScenarioRunTest, ReprSetsThePrologueFlagAfterTheRun) {
  WriteScript(u".PST REPR = 0\n");
  Play();
  EXPECT_FALSE(IsPrologueFlagSet());
  WriteScript(u".PST REPR = 1\n");
  Play();
  EXPECT_TRUE(IsPrologueFlagSet());
  // kReadablePages is the first number past the readable pages, so asking for it must not expose
  // the flag.
  EXPECT_EQ(IsPageRead(kReadablePages), 0) << "the flag is no page's read bit";
}

TEST(ReadPages, OneBitAPageMostSignificantFirstUpTo16382) {
  ResetGameState();
  // Pages out of range are ignored: a negative one, the first two past the end and one far beyond
  // the array.
  for (const int32_t page : {-1, kReadablePages, kReadablePages + 1, 1 << 20}) SetPageRead(page);
  EXPECT_EQ(std::count(std::begin(g_readPageBits), std::end(g_readPageBits), 0), kReadPageBytes);
  EXPECT_FALSE(IsPrologueFlagSet());
  SetPageRead(0);
  SetPageRead(kReadablePages - 1);
  EXPECT_EQ(g_readPageBits[0], 0x80);
  // The last readable page is 16382 = 2047 * 8 + 6, and 0x80 >> 6 is 0x02. The lowest bit of that
  // byte belongs to no page.
  EXPECT_EQ(g_readPageBits[kReadPageBytes - 1], 0x02);
  EXPECT_EQ(IsPageRead(kReadablePages - 1), 1);
  EXPECT_EQ(IsPageRead(1), 0);
  EXPECT_EQ(IsPageRead(-1), 0);
  ResetGameState();
}

TEST(GameVariables, TheGameEndEmptiesTheLiveTableAndTheSnapshotEachByItsOwnCall) {
  ResetGameState();
  TextScript::SetVariable(TextScript::g_variableTable, u"A", 1);
  TextScript::SnapshotVariables();
  ClearGameVariables();
  EXPECT_TRUE(TextScript::g_variableTable.empty());
  EXPECT_EQ(TextScript::g_variableSnapshot.size(), 1u);
  // The emptied live table gets a new entry, so the second call has something it could wrongly
  // remove.
  TextScript::SetVariable(TextScript::g_variableTable, u"B", 2);
  ClearGameVariableSnapshot();
  EXPECT_TRUE(TextScript::g_variableSnapshot.empty());
  EXPECT_EQ(TextScript::g_variableTable.size(), 1u);
  ResetGameState();
}

TEST_F(ScenarioRunTest, TheSceneRecordsAreEmptyWhenTheStoryStartsAndWhenTheRunEnds) {
  WritePicture("RED0000", 0xFF0000);
  // What a scene replayed from the title would leave behind.
  g_storyCalls.titleScreen = [] {
    // Written while the title is up, so clearing the records before the title would not be enough:
    // the first page would show the red picture.
    WriteSceneRecord(g_bgState, kBackgroundComposite, u"RED0000");
    return 1;
  };
  // The first page draws nothing and waits, which shows the starting screen. The second fills
  // several records for the end of the run to empty.
  WriteScript(u"あ\n\n.GRP RED0000\n.CHL B010203\n.WAV theme\n.S1B door\n.S2A rain\n");
  // Starts at a value other than the expected black, so a handler that never ran fails the test.
  uint32_t shown = 1;
  driver.When(InClickWait, [&] { shown = driver.Pixel(400, 200); });
  ClickEveryWait();
  EXPECT_EQ(Play(), 0);
  EXPECT_EQ(shown, 0u) << "a new game starts black";
  for (const SaveStateRecord* record : kSceneRecords)
    EXPECT_EQ(record->state, 0) << record->name;
}

TEST_F(ScenarioRunTest, SceneNamesAreRecordedOnceAndComeBackFromTheSystemData) {
  WriteScript(u".SFS scene1\n.SFS SCENE1\n.SFS Scene2\n");
  Play();
  // The title opens before the script, so a run's own names appear at the title of the next run.
  // SCENE1 was given in two spellings and is kept once, in capitals.
  EXPECT_TRUE(g_seen.scenesAtTitle.empty());
  WriteScript(u".SFS scene2\n.SFS scene3\n");
  Play();
  EXPECT_EQ(g_seen.scenesAtTitle, (std::vector<std::u16string>{u"SCENE1", u"SCENE2"}));
  Play();
  EXPECT_EQ(g_seen.scenesAtTitle, (std::vector<std::u16string>{u"SCENE1", u"SCENE2", u"SCENE3"}));
}

TEST_F(ScenarioRunTest, ASlotThatFailsToLoadShowsTheTitleWithABox) {
  WriteScript(kTwoPages);
  platform::ClearMessageBoxLog();
  // 7 asks for slot 6, which this test has not written. The run plays no statement and returns 1,
  // which leads to the title.
  EXPECT_EQ(Play(7), 1);
  EXPECT_EQ(driver.Variable(u"THIRD"), 0);
  ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
  EXPECT_TRUE(SystemDataWritten());
}

TEST_F(ScenarioRunTest, PageBreaksMarkTheirPageReadAndSnapshotItsVariables) {
  // Three pages, numbered from 0: the two empty lines in a row count as a single page break.
  WriteScript(u".PST X = 1\n\n.PST X = 2\n\n\n.PST X = 3\n");
  Play();
  EXPECT_EQ(TextScript::g_currentPage, 2);
  EXPECT_EQ(IsPageRead(0), 1);
  EXPECT_EQ(IsPageRead(1), 1);
  EXPECT_EQ(IsPageRead(2), 0) << "the last page has no page break after it";
  ASSERT_EQ(TextScript::g_variableSnapshot.size(), 1u);
  // The snapshot dates from the break that ended page 1, when X was 2; the later X = 3 reaches the
  // live table alone.
  EXPECT_EQ(TextScript::g_variableSnapshot.begin()->second->value, 2);
  EXPECT_FALSE(IsMenuCommandEnabled(kCmdSave)) << "greyed again after the page end";
  EXPECT_FALSE(IsMenuCommandEnabled(kCmdVariables));
}

TEST_F(ScenarioRunTest, ErrorsEndTheRunAfterItsCleanUp) {
  WriteScript(u".JMP NOWHERE\n");
  platform::DebugOutputCapture debug;
  try {
    Play();
    ADD_FAILURE() << "a runtime script error reaches the shell";
  } catch (const ExceptionHandle& error) {
    // An ordinary error is passed on to the caller after the clean-up, unlike the quiet one below,
    // which becomes result 0.
    EXPECT_EQ(error.type, 0);
    EXPECT_NE(debug.Text().find(u"Runtime Error"), std::u16string::npos);
  }
  EXPECT_TRUE(SystemDataWritten());
  EXPECT_EQ(g_gameRoot, nullptr) << "the game screen is released";
  EXPECT_EQ(g_gameGroup, nullptr);
  EXPECT_FALSE(g_backlog);

  g_storyCalls.titleScreen = []() -> int32_t { ThrowException(u"main", 1, ExceptionHandle::kTypeQuiet, 0, u"Quit"); };
  // The first run already wrote the file, so it is removed to prove that the quiet exit writes it
  // too.
  ForgetSystemData();
  EXPECT_EQ(Play(), 0) << "a quit confirmed on the title ends the game quietly";
  EXPECT_TRUE(SystemDataWritten());

  g_storyCalls.titleScreen = []() -> int32_t { throw ScriptException{1}; };
  g_loadRequestSlot = 6;
  // The result is the requested slot plus two: 6 + 2 = 8.
  EXPECT_EQ(Play(), 8) << "a load request outside the script still loads";
}

TEST_F(ScenarioRunTest, AMissingScriptLeavesAtOnce) {
  try {
    // Called directly instead of through Play, with a name for which no script was written.
    RunScenario(u"missing.txt", 0);
    ADD_FAILURE();
  } catch (const ExceptionHandle& error) {
    EXPECT_EQ(error.Message(), u"Script: file not found 'missing.txt'");
    EXPECT_EQ(error.line, 3032);
  }
  // The failure comes before the part of the run that writes the system data on its way out, so no
  // file may appear.
  EXPECT_FALSE(SystemDataWritten());
  EXPECT_EQ(g_gameGroup, nullptr) << "no pointer to the destroyed group is left";
}

}  // namespace
}  // namespace story_test
