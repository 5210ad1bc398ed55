#pragma once
// Plays small scenarios headless: a script and "iv.txt" in folders, the play driver around them,
// and every game global the story touches put back before and after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "dxdraw/dxdraw/dx_text_context.h"
#include "dxdraw/files/bmp_file.h"
#include "dxdraw/screen/dx_screen.h"
#include "main/menu_state.h"
#include "main/options.h"
#include "main/settings.h"
#include "main/speed_tables.h"
#include "platform/cp932.h"
#include "platform/local_time.h"
#include "script/message/dx_mess_view2.h"
#include "script/message/message_window.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/saves/slot_file.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/sound_request.h"
#include "script/scr_gui/story/scenario_run.h"
#include "script/scr_gui/story/story_calls.h"
#include "script/script_group.h"
#include "script/variables.h"
#include "sound/support/ogg_fixture.h"
#include "support/play_driver.h"

namespace story_test {

inline void ResetGameState() {
  g_skipMode = g_autoMode = g_pageHasText = g_settingsChanged = 0;
  for (SaveStateRecord* record : kSceneRecords) *record = {};
  std::fill(std::begin(g_readPageBits), std::end(g_readPageBits), 0);
  std::fill(std::begin(g_heroFamilyName), std::end(g_heroFamilyName), 0);
  std::fill(std::begin(g_heroGivenName), std::end(g_heroGivenName), 0);
  for (ChannelRequest& request : g_channelRequests) request.name[0] = 0;
  g_backlog.reset();
  g_seenCgList.reset();
  g_lastSaveSlot = -1;
  g_loadRequestSlot = 0;
  g_loadStartPage = -1;
  g_skipPrologue = 0;
  g_debugLevel = 0;
  TextScript::g_currentPage = 0;
  TextScript::g_replayMode = 0;
  TextScript::ClearVariableMap(TextScript::g_variableTable);
  TextScript::ClearVariableSnapshot();
  ResetStoryCalls();
  // The story's plays start a new game without the title.
  g_storyCalls.titleScreen = [] { return 1; };
  ResetMenuState();
  g_textSpeed = 100;
  g_autoWait = 1;
}

// The page end's blinking icon while a click wait is under way, else NULL.
inline DxDraw::DxSprite* ClickWaitIcon() {
  if (!g_messageWindow) return nullptr;
  auto* icon = dynamic_cast<DxDraw::DxSprite*>(g_messageWindow->m_lastChild);
  return icon && icon->m_cell.source.left == 752 && icon->m_cell.source.top == 408 ? icon : nullptr;
}
inline bool InClickWait() { return ClickWaitIcon() != nullptr; }

// The choice menu's text view: the last child of the window's layer while the menu is up.
inline TextScript::DxMessView2* MenuText() {
  if (!g_layerGroups[kWindowLayer]) return nullptr;
  return dynamic_cast<TextScript::DxMessView2*>(g_layerGroups[kWindowLayer]->m_lastChild);
}
inline bool InMenu() { return MenuText() != nullptr; }
// Inside the menu item's hit rectangle.
inline int32_t MenuItemY(int32_t item) { return 168 + 42 * item; }

// The turn number while the turn screen's intro shows it.
inline TextScript::DxMessView2* TurnNumber() {
  return g_screen->m_lastChild ? dynamic_cast<TextScript::DxMessView2*>(g_screen->m_lastChild) : nullptr;
}
// A button of the turn screen is the screen's last child while the player chooses.
inline bool InTurnSelection() {
  auto* sprite = g_screen->m_lastChild ? dynamic_cast<DxDraw::DxSprite*>(g_screen->m_lastChild) : nullptr;
  return sprite && sprite->m_source && sprite->m_source->GetRowCount() == 300 && sprite->m_source->GetWidth() != 800;
}

inline int32_t ChildCount(const ssGroup& group) {
  int32_t n = 0;
  for (const ssView* child = group.GetFirstChild(); child; child = child->GetNextSibling()) ++n;
  return n;
}

class StoryTest : public testing::Test {
 protected:
  static constexpr std::u16string_view kScriptName = u"_start.txt";

  void SetUp() override {
    ResetGameState();
    savedSettings_ = g_settings;
    driver.WriteScriptFile("iv.txt", std::string(20, '\n'));
    driver.OpenArchives();
    driver.SetFrameLimit(5000);
    std::filesystem::create_directories(driver.dataFolder().path() + "/save");
    screenChildren_ = ChildCount(*g_screen);
    driver.Whenever([] { return true; },
                    [this] {
                      if (InClickWait() && !inClickWait_) clickWaitPages.push_back(TextScript::g_currentPage);
                      inClickWait_ = InClickWait();
                    });
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ReachedFrameLimit()) << "the play never ended";
    EXPECT_EQ(ChildCount(*g_screen), screenChildren_) << "the run left something on the screen";
    g_settings = savedSettings_;
    ResetGameState();
  }

  // "_start.txt" in code page 932.
  void WriteScript(std::u16string_view text) { driver.WriteScriptFile("_start.txt", platform::Utf16ToCp932(text)); }
  // An Ogg Vorbis tone of that many seconds under the sound folder's name ("bgm/theme.ogg").
  void WriteSound(const std::string& name, double seconds) {
    sound_test::Tone tone;
    tone.frames = static_cast<uint32_t>(seconds * tone.rate);
    const std::vector<uint8_t> ogg = sound_test::EncodeTone(tone);
    driver.WriteSoundFile(name, std::string(ogg.begin(), ogg.end()));
  }
  // A picture of one colour (0xRRGGBB) as "<name>.bmp" in the script folder.
  void WritePicture(const std::string& name, uint32_t rgb, int32_t width = 800, int32_t height = 600) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, rgb);
    const DxDraw::ImagePixels image{width, height, 32, reinterpret_cast<const uint8_t*>(pixels.data()),
                                    static_cast<size_t>(width) * 4};
    const std::vector<uint8_t> bmp = DxDraw::BuildBmpFile(image, 24);
    driver.WriteScriptFile(name + ".bmp", std::string(bmp.begin(), bmp.end()));
  }
  // The turn screen's pictures: its backgrounds, and each button's normal and lit picture.
  static constexpr uint32_t kButtonNormal = 0x000080;
  static constexpr uint32_t kButtonLit = 0x8080FF;
  void WriteTurnPictures() {
    WritePicture("select/selbg", 0x203040);
    WritePicture("turnbg", 0x404040);
    for (const std::string name : {"A", "B", "C", "D", "AB", "CD"}) {
      const int32_t width = name.size() == 1 ? 170 : 356;
      WritePicture("select/SEL_" + name + "_0", kButtonNormal, width, 300);
      WritePicture("select/SEL_" + name + "_1", kButtonLit, width, 300);
    }
  }
  int32_t Play(int32_t previous = 0) { return RunScenario(kScriptName, previous); }
  // A slot file saved at the page with the scene records and the snapshot as they are.
  void WriteSlot(int32_t slot, int32_t page) {
    const int32_t current = TextScript::g_currentPage;
    TextScript::g_currentPage = page;
    const std::vector<uint8_t> bytes = BuildSlotFile(u"", platform::SYSTEMTIME{});
    TextScript::g_currentPage = current;
    char name[32];
    std::snprintf(name, sizeof name, "save/save%02d.dat", slot);
    driver.dataFolder().Write(name, std::string(bytes.begin(), bytes.end()));
  }

  // Frames from the run's start until its first click wait is up; the run is clicked through.
  int32_t FramesToFirstWait() {
    const int32_t start = driver.frame();
    int32_t waitFrame = -1;
    driver.When(InClickWait, [&] { waitFrame = driver.frame(); });
    ClickEveryWait();
    Play();
    return waitFrame - start;
  }
  // Clicks at (x, y) once the page end's click wait is up.
  void ClickInWait(int32_t x = 400, int32_t y = 300, testing_support::Button button = testing_support::Button::kLeft) {
    driver.When(InClickWait, [=, this] { ClickAt(x, y, button); });
  }
  // Clicks every click wait away, a few frames after it came up, from now on.
  void ClickEveryWait() {
    if (clickingEveryWait_) return;
    clickingEveryWait_ = true;
    driver.Whenever([this] { return InClickWait() && driver.frame() >= nextClick_; },
                    [this] { ClickAt(400, 300, testing_support::Button::kLeft); });
  }
  void ClickAt(int32_t x, int32_t y, testing_support::Button button) {
    driver.MovePointer(x, y);
    driver.Click(x, y, button);
    nextClick_ = driver.frame() + 4;
  }

  testing_support::PlayDriver driver;
  // The page of every click wait that came up.
  std::vector<int32_t> clickWaitPages;

 private:
  Settings savedSettings_;
  int32_t screenChildren_ = 0;
  int32_t nextClick_ = 0;
  bool clickingEveryWait_ = false;
  bool inClickWait_ = false;
};

}  // namespace story_test
