#pragma once
// Plays small scenarios headless: a script and "iv.txt" in folders, the play driver around them,
// and every game global the story touches put back before and after each test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "main/menu_state.h"
#include "main/options.h"
#include "main/settings.h"
#include "platform/cp932.h"
#include "script/scr_gui/game_state.h"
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
  for (SaveStateRecord* record : {&g_bgState, &g_chlState, &g_bgmState, &g_se1State, &g_se2State}) *record = {};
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
  ResetMenuState();
}

class StoryTest : public testing::Test {
 protected:
  static constexpr std::u16string_view kScriptName = u"_start.txt";

  void SetUp() override {
    ResetGameState();
    savedSettings_ = g_settings;
    driver.WriteScriptFile("iv.txt", std::string(20, '\n'));
    driver.OpenArchives();
  }
  void TearDown() override {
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
  int32_t Play(int32_t previous = 0) { return RunScenario(kScriptName, previous); }

  testing_support::PlayDriver driver;

 private:
  Settings savedSettings_;
};

}  // namespace story_test
