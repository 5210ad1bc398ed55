// A small scenario that uses every command of the language, played through headless in four
// runs as a player would: a new game, a new game that skips the prologue and quick-saves, the
// quick save loaded, and a scene replayed from the title.
#include <string>
#include <vector>

#include "main/input_state.h"
#include "script/scr_gui/story/read_pages.h"
#include "script/scr_gui/story/scene_records.h"
#include "script/scr_gui/story/story_fixture.h"
#include "sound/stream_channel.h"

namespace story_test {
namespace {

constexpr std::u16string_view kScenario =
    u".WAV theme\n"
    u".S2B rain\n"
    u".GRP RED0000\n"
    u"@v1\n"
    u"【案内】ようこそ、#1さん。\n"
    u".VOI v2\n"
    u".PST CFIRST = 1\n"
    u"\n"
    u".PST TURN = 0\n"
    u".RSP COUNT\n"
    u".PST COUNT + 3\n"
    u".PST COUNT - 1\n"
    u".DON FLAG\n"
    u".DOF\n"
    u".LGR X\n"
    u".DGR Y\n"
    u".RMS 記録\n"
    u".CLM 注記\n"
    u".CLM 注記\n"
    u".CHR A000000\n"
    u".CHL B010203\n"
    u".S1A door\n"
    u"二行目\n"
    u".S1M\n"
    u".S2M\n"
    u".TOF\n"
    u".FLS 1\n"
    u"\n"
    u".LAB PRSK\n"
    u".PST REPR = 1\n"
    u".GRP BLACK\n"
    u"\n"
    u".LAB SCENE1\n"
    u".SFS scene1\n"
    u".PST INSCENE + 1\n"
    u"あ\n"
    u".SEL LEFT 左へ\n"
    u".SEL RIGHT 右へ\n"
    u"\n"
    u".LAB LEFT\n"
    u".PST CWAY = 1\n"
    u".JMP MEET\n"
    u"\n"
    u".LAB RIGHT\n"
    u".PST CWAY = 2\n"
    u"\n"
    u".LAB MEET\n"
    u".PJP CWAY = 1 SHORT\n"
    u".RJP R1\n.RJP R2\n.RJP R3\n"
    u"\n"
    u".LAB SHORT\n"
    u".PST CSHORT = 1\n"
    u".RJP R1\n.RJP R2\n.RJP R3\n"
    u"\n.LAB R1\n.JMP TURNPAGE\n"
    u"\n.LAB R2\n.JMP TURNPAGE\n"
    u"\n.LAB R3\n.JMP TURNPAGE\n"
    u"\n"
    u".LAB TURNPAGE\n"
    u".SED\n"
    u".SSL 0\n"
    u"\n"
    u".LAB ROW1\n"
    u".PST W1 = 5\n.PST C1 = 3\n.PST D1 = 4\n"
    u".RST W\n"
    u".RSX C\n"
    u".PST REPR = 1\n"
    u".IVG 7\n"
    u"\n.LAB ROW2\n最後の頁\n.END2\n"
    u"\n.LAB ROW4\n.END\n"
    u"\n.LAB ROW7\n.END1\n";

std::string IvTable() {
  std::vector<std::string> rows(20);
  rows[1] = "ROW1";
  rows[2] = "ROW2";
  rows[4] = "ROW4";
  rows[7] = "ROW7";
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// What each run's player does, and what the test saw.
struct Plan {
  int32_t menuItem = 0;
  int32_t turnButtonX = 100;  // A, B at 300, D at 700
  bool quickSaveAtFirstWait = false;
};

class PlayThroughTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    driver.SetFrameLimit(40000);
    driver.WriteScriptFile("iv.txt", IvTable());
    WriteScript(kScenario);
    WritePicture("RED0000", 0xFF0000);
    for (const char* layer : {"H010000", "B000200", "B000003"}) WritePicture(layer, 0x336699, 10, 10);
    WritePicture("ed01", 0x00FF00);
    WriteTurnPictures();
    for (const char* sound : {"bgm/theme.ogg", "se/rain.ogg", "se/door.ogg", "voice/v1.ogg", "voice/v2.ogg"})
      WriteSound(sound, 4.0);
    g_endingCount = 1;
    std::u16string(u"山田").copy(g_heroFamilyName, kHeroNameUnits - 1);

    // A quick save at the first wait of a run comes before the click that ends the wait, once the
    // click that chose the menu item is let go.
    driver.Whenever([this] { return InClickWait() && firstWaitOfRun && !(g_input.held & kInputButtons); },
                    [this] {
                      firstWaitOfRun = false;
                      if (plan.quickSaveAtFirstWait)
                        ClickAt(770, 450 + 24 * kButtonQuickSave, testing_support::Button::kLeft);
                    });
    ClickEveryWait();
    driver.Whenever(InMenu, [this] { driver.Click(400, MenuItemY(plan.menuItem)); });
    driver.Whenever(InTurnSelection, [this] {
      ++turnSelections;
      driver.Click(plan.turnButtonX, 300);
    });
    // The ending pictures are held until a click.
    driver.Whenever([this] { return driver.Pixel(400, 300) == 0x00FE00; },
                    [this] {
                      ++endingFrames;
                      driver.Click(400, 300);
                    });
  }
  void TearDown() override {
    g_endingCount = 0;
    StoryTest::TearDown();
  }
  int32_t Run(int32_t previous, Plan runPlan) {
    plan = runPlan;
    firstWaitOfRun = true;
    turnSelections = endingFrames = 0;
    return Play(previous);
  }

  Plan plan;
  bool firstWaitOfRun = true;
  int32_t turnSelections = 0;
  int32_t endingFrames = 0;
};

TEST_F(PlayThroughTest, EveryCommandInFourRuns) {
  // Run 1: a new game, the left way, button A: RST and RSX, IVG 7 to END1.
  BacklogEntry speaker;
  std::u16string voice, music;
  bool effectLoops = false;
  uint32_t picture = 0;
  double loudness = 0;
  driver.When(InClickWait, [&] {
    speaker = g_backlog->front();
    voice = g_channelRequests[kVoiceChannel].name;
    music = g_channelRequests[kMusicChannel].name;
    effectLoops = GetStreamChannel(kEffectChannel2)->flags & kStreamLooping;
    picture = driver.Pixel(400, 200);
    loudness = testing_support::PlayDriver::Rms(driver.TakeHeard());
  });
  EXPECT_EQ(Run(0, Plan{}), 1) << "END1 goes back to the title";
  EXPECT_EQ(speaker.text, u"【案内】ようこそ、山田さん。");
  EXPECT_EQ(speaker.voice, u"V1");
  EXPECT_EQ(voice, u"V2") << "the voice after the line sounds last";
  EXPECT_EQ(music, u"THEME");
  EXPECT_TRUE(effectLoops);
  EXPECT_EQ(picture, 0xFF0000u);
  EXPECT_GT(loudness, 100.0);
  EXPECT_EQ(driver.Variable(u"CFIRST"), 1);
  EXPECT_EQ(driver.Variable(u"COUNT"), 2) << "RSP, then + 3 and - 1; RSX C leaves it";
  EXPECT_EQ(driver.Variable(u"C1"), 3);
  EXPECT_EQ(driver.Variable(u"W1"), 0);
  EXPECT_EQ(driver.Variable(u"D1"), 0);
  EXPECT_EQ(driver.Variable(u"CWAY"), 1);
  EXPECT_EQ(driver.Variable(u"CSHORT"), 1) << "PJP took the short way";
  EXPECT_GT(turnSelections, 0);
  EXPECT_EQ(endingFrames, 0) << "END1 shows no ending pictures";
  EXPECT_TRUE(IsPrologueFlagSet()) << "REPR was set";

  // Run 2: the prologue skipped, a quick save at the first wait, the right way, button B: END2.
  std::vector<std::u16string> scenes, seen;
  static std::vector<std::u16string>* scenesAtTitle;
  scenesAtTitle = &scenes;
  g_storyCalls.titleScreen = [] {
    *scenesAtTitle = g_gameGroup->sceneNames;
    g_skipPrologue = 1;
    return 1;
  };
  driver.When(InClickWait, [&] { seen = *g_seenCgList; });
  EXPECT_EQ(Run(0, Plan{1, 300, true}), 1);
  EXPECT_EQ(scenes, std::vector<std::u16string>{u"SCENE1"}) << "from save00.dat";
  EXPECT_EQ(seen, std::vector<std::u16string>{u"RED"});
  EXPECT_EQ(driver.Variable(u"CFIRST"), 0) << "the prologue was skipped";
  EXPECT_EQ(driver.Variable(u"CWAY"), 2);
  EXPECT_GT(endingFrames, 0) << "END2 shows the ending pictures";
  EXPECT_TRUE(SlotExists(kQuickSlotFirst));

  // Run 3: the quick save loaded as the shell does after a load request; button D: END.
  EXPECT_EQ(Run(kQuickSlotFirst + 1, Plan{0, 700, false}), 1);
  EXPECT_EQ(driver.Variable(u"REPR"), 1) << "the snapshot of the saved page";
  EXPECT_EQ(driver.Variable(u"INSCENE"), 1) << "the saved page was played again";
  EXPECT_GT(endingFrames, 0) << "END shows the ending pictures";

  // Run 4: the title replays SCENE1: PST skipped, SED ends the scene before the turn screen.
  static int32_t replayResult;
  static bool quickSaveShown;
  replayResult = -1;
  quickSaveShown = true;
  driver.When([] { return InClickWait() && TextScript::g_replayMode; },
              [] { quickSaveShown = g_messageWindow->m_buttons[kButtonQuickSave]->IsShown(); });
  g_storyCalls.titleScreen = [] {
    const TextScript::ScriptStateNode* scene = g_gameGroup->FindLabel(u"SCENE1");
    TextScript::g_replayMode = 1;
    ClearSceneRecordStates();
    replayResult = g_gameGroup->Run(scene->page);
    TextScript::g_replayMode = 0;
    return 0;
  };
  EXPECT_EQ(Run(0, Plan{}), 0);
  EXPECT_EQ(replayResult, 0) << "SED ended the scene";
  EXPECT_EQ(turnSelections, 0);
  EXPECT_EQ(driver.Variable(u"INSCENE"), 0) << "no PST in a replay";
  EXPECT_FALSE(quickSaveShown) << "no quick save in a replay";
}

}  // namespace
}  // namespace story_test
