#pragma once
// The screens outside the story (boxes, backlog, logo, title, menus, manual, album, replay) played
// headless over an empty screen: the play driver with folders for the script and sound archives,
// pictures and "config.xml" written by the test, and checks that a screen leaves the screen's
// children and the live surfaces as it found them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "main/shell_globals.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "script/message/dx_mess_view2.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/game_screen_fixture.h"
#include "script/scr_gui/sound_request.h"
#include "sound/support/ogg_fixture.h"
#include "support/play_driver.h"

namespace screen_play_test {

using testing_support::Bytes;

// Evdev numbers of the arrow keys.
constexpr uint32_t kKeyUp = 103;
constexpr uint32_t kKeyDown = 108;

template <class View>
std::vector<View*> ScreenChildren() {
  std::vector<View*> found;
  g_screen->ForEachChild([&](ssView* child) {
    if (auto* view = dynamic_cast<View*>(child)) found.push_back(view);
    return true;
  });
  return found;
}

inline int32_t ScreenChildCount() { return static_cast<int32_t>(ScreenChildren<ssView>().size()); }

// A box's text view: the newest one on the screen.
inline TextScript::DxMessView2* TextView() {
  const std::vector<TextScript::DxMessView2*> views = ScreenChildren<TextScript::DxMessView2>();
  return views.empty() ? nullptr : views.back();
}

// A 32-bit pixel of a surface: blue, green, red and the inverted alpha.
inline uint32_t SurfacePixel(DxDraw::DxSurface* surface, int32_t x, int32_t y) {
  uint32_t pixel;
  std::memcpy(&pixel, surface->PixelPtr(x, y), 4);
  return pixel;
}

// Pixels of the rectangle of that colour family: red (red high, green and blue low), white.
enum class Ink { kRed, kWhite };
inline int32_t CountInk(DxDraw::DxSurface* surface, const RECT& area, Ink ink) {
  int32_t count = 0;
  for (int32_t y = area.top; y < area.bottom; ++y)
    for (int32_t x = area.left; x < area.right; ++x) {
      const uint32_t p = SurfacePixel(surface, x, y);
      const uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
      if ((p >> 24) > 64) continue;  // mostly transparent
      if (ink == Ink::kRed ? (r > 200 && g < 80 && b < 80) : (r > 200 && g > 200 && b > 200)) ++count;
    }
  return count;
}

class ScreenPlayTest : public testing::Test {
 protected:
  void SetUp() override {
    g_settingsChanged = 0;
    g_skipMode = 0;
    for (ChannelRequest& request : g_channelRequests) request.name[0] = 0;
    platform::ClearMessageBoxLog();
    driver.OpenArchives();
    driver.SetFrameLimit(3000);
    screenChildren_ = ScreenChildCount();
    surfaces_ = DxDraw::DxSurface::LiveCount();
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ReachedFrameLimit()) << "the screen never closed";
    EXPECT_EQ(ScreenChildCount(), screenChildren_) << "the screen left something on it";
    EXPECT_EQ(DxDraw::DxSurface::LiveCount(), surfaces_) << "the screen left a surface behind";
    g_settingsChanged = 0;
    g_skipMode = 0;
    g_backlog.reset();
  }

  void WritePicture(const std::string& name, const Bytes& png) const {
    driver.WriteScriptFile(name + ".png", std::string(png.begin(), png.end()));
  }
  void WriteConfig(std::u16string_view xml) const { driver.WriteScriptFile("config.xml", platform::Utf16ToCp932(xml)); }
  // A tone of that many seconds as the sound archive's "<name>.ogg" ("voice/A01").
  void WriteSound(const std::string& name, double seconds) const {
    sound_test::Tone tone;
    tone.frames = static_cast<uint32_t>(seconds * tone.rate);
    const std::vector<uint8_t> ogg = sound_test::EncodeTone(tone);
    driver.WriteSoundFile(name + ".ogg", std::string(ogg.begin(), ogg.end()));
  }

  // Moves the pointer there and clicks a frame later.
  void ClickAt(int32_t frame, int32_t x, int32_t y, testing_support::Button button = testing_support::Button::kLeft) {
    driver.At(frame, [=, this] { driver.MovePointer(x, y); });
    driver.At(frame + 1, [=, this] { driver.Click(x, y, button); });
  }

  testing_support::PlayDriver driver;

 private:
  int32_t screenChildren_ = 0;
  int32_t surfaces_ = 0;
};

}  // namespace screen_play_test
