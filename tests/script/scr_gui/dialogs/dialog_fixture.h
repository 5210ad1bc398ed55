#pragma once
// The game's window, windowed display and screen as the dialogs find them, with the settings, the
// hero's names, the font list and the boxes put back after each test. A test runs a dialog with
// a DialogScript of the steps a player takes in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "main/settings.h"
#include "main/shell_globals.h"
#include "platform/dialog_host.h"
#include "platform/message_box.h"
#include "script/message/hero_names.h"
#include "script/scr_gui/game_state.h"
#include "support/box_answers.h"
#include "support/dialog_driver.h"
#include "support/screen_window.h"

namespace testing_support {

class DialogTest : public ScreenWindowTest {
 protected:
  void SetUp() override {
    ScreenWindowTest::SetUp();
    settings_ = g_settings;
    fontNames_ = g_fontNames;
    std::copy(std::begin(g_heroFamilyName), std::end(g_heroFamilyName), family_);
    std::copy(std::begin(g_heroGivenName), std::end(g_heroGivenName), given_);
    g_settingsChanged = 0;
    platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    g_settings = settings_;
    g_fontNames = fontNames_;
    std::copy(std::begin(family_), std::end(family_), g_heroFamilyName);
    std::copy(std::begin(given_), std::end(given_), g_heroGivenName);
    g_settingsChanged = 0;
    AnswerBoxesByDefault();
    ScreenWindowTest::TearDown();
  }

  // The dialog lies centred over the game's window: to the pixel but for its frame, which the
  // window system adds only once the dialog shows.
  static void ExpectCentredOverGameWindow(platform::WindowHandle dialog) {
    const RECT owner = platform::GetWindowRect(g_hWnd);
    const RECT r = platform::GetWindowRect(dialog);
    EXPECT_NEAR(r.left + r.right, owner.left + owner.right, 6);
    EXPECT_NEAR(r.top + r.bottom, owner.top + owner.bottom, 6);
  }

  // The texts of the boxes shown since the test began.
  static std::vector<std::u16string> BoxTexts() {
    std::vector<std::u16string> texts;
    for (const platform::MessageBoxRecord& box : platform::MessageBoxLog()) texts.push_back(box.text);
    return texts;
  }

 private:
  Settings settings_;
  std::vector<std::u16string> fontNames_;
  char16_t family_[kHeroNameUnits];
  char16_t given_[kHeroNameUnits];
};

}  // namespace testing_support
