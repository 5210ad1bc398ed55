/*
 * Drives the modal settings dialog through scripted user actions and checks what it leaves in
 * g_settings, g_settingsChanged, the display mode and the message window's background. A test puts
 * the starting state into those globals, creates a DialogScript whose callback works on the open
 * dialog, and then calls SystemSettingsDialog(). Control values and preview pixels have to be read
 * inside the callback, while the dialog exists; the kept settings are checked after the call
 * returns. The fixture sets up the globals once per test, so a test that loops over cases must
 * restore what the previous case changed.
 */
#include "script/scr_gui/dialogs/system_settings_dialog.h"

#include <cstring>
#include <functional>
#include <string>

#include "dxdraw/dxsurface/dx_surface32.h"
#include "script/message/message_window.h"
#include "script/scr_gui/dialogs/dialog_fixture.h"

namespace testing_support {
namespace {

using platform::WindowHandle;

// Supplies the globals that the dialog reads and repaints: a system picture, a message window,
// three installed fonts and known settings. The globals only borrow the surface; systemImage_
// keeps the pointer so that TearDown can release it.
class SystemSettingsDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    systemImage_ = static_cast<DxDraw::DxSurface32*>(DxDraw::CreateSurface(32));
    systemImage_->Create(800, 600);
    // White lets the base colour come through unchanged, so the slider test can compare a window
    // pixel with the exact RGB value it set.
    systemImage_->Fill(nullptr, 0xFFFFFF, 255);
    g_systemImage = systemImage_;
    g_messageWindow = new MessageWindow(800, 200, 8, 24, 44, 16);
    g_screen->AddChild(g_messageWindow);
    g_fontNames = {u"IPAゴシック", u"IPA明朝", u"ＭＳ 明朝"};
    const Settings start = Start();
    std::memcpy(g_settings.BaseColor, start.BaseColor, 4);
    std::copy(std::begin(start.FontName), std::end(start.FontName), g_settings.FontName);
    // Speed 0 is the normal radio button and 1 in the skip flags is a ticked stop box, so a single
    // click on one of these controls is already a change.
    g_settings.DisplaySpeed = 0;
    g_settings.TextSkip1 = g_settings.TextSkip2 = 1;
  }
  void TearDown() override {
    // The window goes first, then the surface it was painted from, and both globals are cleared so
    // that the base teardown cannot reach either through them.
    g_messageWindow->Destroy();
    g_messageWindow = nullptr;
    g_systemImage = nullptr;
    systemImage_->Release();
    DialogTest::TearDown();
  }

  static Settings Start() {
    Settings s;
    const uint8_t colour[4] = {64, 64, 240, 160};
    std::memcpy(s.BaseColor, colour, 4);
    // Five characters and the terminating zero make six units, so the name ends here whatever the
    // rest of the array holds.
    std::copy_n(u"IPA明朝", 6, s.FontName);
    return s;
  }

  // Returns the raw trackbar position, which runs against the colour component: position = 255 -
  // component. A component of 64 is therefore read as 191, and position 0 means 255.
  static int32_t Position(WindowHandle dialog, int32_t id) {
    return static_cast<int32_t>(platform::SendDlgItemMessage(dialog, id, platform::TBM_GETPOS, 0, 0));
  }

  // The background colour of the message window (the system picture is white) and its level.
  static uint32_t WindowColour() {
    uint32_t pixel;
    // Copying the bytes avoids reading them through a pointer of another type. The mask then drops
    // the top byte, so the result compares directly with 0xRRGGBB.
    std::memcpy(&pixel, g_messageWindow->m_background->PixelPtr(10, 10), 4);
    return pixel & 0xFFFFFF;
  }

  DxDraw::DxSurface32* systemImage_ = nullptr;
};

TEST_F(SystemSettingsDialogTest, OpensOnTheSettingsWithTheSlidersUpsideDown) {
  // The mode is set on the display and not in g_settings, so the test can tell that the dialog
  // takes it from the display and writes it back to FullScreen.
  display.SetFullScreen(true);
  DialogScript script({[&](WindowHandle d) {
    ExpectCentredOverGameWindow(d);
    EXPECT_EQ(platform::IsDlgButtonChecked(d, kFullScreenRadio), platform::BST_CHECKED) << "the display's mode";
    EXPECT_EQ(platform::IsDlgButtonChecked(d, kNormalSpeedRadio), platform::BST_CHECKED);
    EXPECT_EQ(platform::IsDlgButtonChecked(d, kStopAtUnreadCheck), platform::BST_CHECKED);
    EXPECT_EQ(Position(d, kRedTrackbar), 255 - 64);
    EXPECT_EQ(Position(d, kBlueTrackbar), 255 - 240);
    EXPECT_EQ(Position(d, kAlphaTrackbar), 255 - 160);
    // Red and green 64 are 0x40 and blue 240 is 0xF0; the alpha of 160 has no part in the preview.
    EXPECT_EQ(platform::GetDlgItemPixel(d, kColourPreview, 0, 0), 0x4040F0u);
    const RECT preview = platform::GetClientArea(platform::GetDlgItem(d, kColourPreview));
    // The right and bottom edges of a RECT are exclusive, so the last pixel inside is one less in
    // each direction.
    EXPECT_EQ(platform::GetDlgItemPixel(d, kColourPreview, preview.right - 1, preview.bottom - 1), 0x4040F0u)
        << "the whole client area";
    EXPECT_EQ(platform::GetDlgItemText(d, kFontList, 32), u"IPA明朝");
  }});
  SystemSettingsDialog();
  EXPECT_EQ(g_settings.FullScreen, 1);
  display.SetFullScreen(false);
}

TEST_F(SystemSettingsDialogTest, AMissingFontSelectsTheDefaultFaceOrNothingAndOKKeepsTheDefault) {
  struct Case {
    std::u16string_view fontName;
    std::vector<std::u16string> installed;
    std::u16string_view shown, kept;
  };
  // When the wanted font is missing, the list falls back to the default face if that is installed,
  // and otherwise stays empty. OK stores the default name in both situations, so shown and kept
  // differ in the last two rows.
  const Case cases[] = {
      {u"IPA明朝", {u"IPAゴシック", u"IPA明朝"}, u"IPA明朝", u"IPA明朝"},
      {u"なくなった書体", {u"IPAゴシック", u"ＭＳ 明朝"}, u"ＭＳ 明朝", u"ＭＳ 明朝"},
      // The faces' own names never hold the Windows default: nothing is chosen.
      {u"ＭＳ 明朝", {u"IPAゴシック", u"IPA明朝"}, u"", u"ＭＳ 明朝"},
      {u"なくなった書体", {}, u"", u"ＭＳ 明朝"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fontName.begin(), c.fontName.end()));
    // The views carry no terminator, so the array is zeroed first; otherwise a shorter name would
    // keep the tail of a longer one.
    std::fill(std::begin(g_settings.FontName), std::end(g_settings.FontName), u'\0');
    std::copy(c.fontName.begin(), c.fontName.end(), g_settings.FontName);
    g_fontNames = c.installed;
    DialogScript script({[&](WindowHandle d) {
      EXPECT_EQ(platform::GetDlgItemText(d, kFontList, 32), c.shown);
      ClickItem(d, platform::IDOK);
    }});
    SystemSettingsDialog();
    EXPECT_EQ(std::u16string_view(g_settings.FontName), c.kept);
  }
}

// A player's actions, then OK: what the settings keep, the bits the waiting page sees, the mode.
struct ActionCase {
  const char* name;
  std::function<void(WindowHandle)> act;
  std::function<void(Settings&)> want;  // from the settings before
  // The exact value expected in g_settingsChanged, not a mask to test against. A change of screen
  // mode or of colour expects 0 here.
  int32_t changed;
  bool fullScreen;
};

TEST_F(SystemSettingsDialogTest, OKKeepsTheChoicesAndTellsTheGameWhatChanged) {
  const ActionCase cases[] = {
      {"full screen, through the window's own Alt+Enter command",
       [](WindowHandle d) { ClickItem(d, kFullScreenRadio); }, [](Settings& s) { s.FullScreen = 1; }, 0, true},
      {"fast pictures", [](WindowHandle d) { ClickItem(d, kFastSpeedRadio); }, [](Settings& s) { s.DisplaySpeed = 1; },
       kChangedDisplaySpeed, false},
      {"skipping past unread text", [](WindowHandle d) { ClickItem(d, kStopAtUnreadCheck); },
       [](Settings& s) { s.TextSkip1 = 0; }, kChangedTextSkip1, false},
      {"skipping on at a choice", [](WindowHandle d) { ClickItem(d, kStopAtChoiceCheck); },
       [](Settings& s) { s.TextSkip2 = 0; }, kChangedTextSkip2, false},
      {"another font", [](WindowHandle d) { ChooseDropDownLine(d, kFontList, 0); },
       [](Settings& s) {
         // Only the seven characters are copied below, without a terminator, so the zero fill is
         // what ends the name.
         std::fill(std::begin(s.FontName), std::end(s.FontName), u'\0');
         std::copy_n(u"IPAゴシック", 7, s.FontName);
       },
       kChangedFont, false},
      {"the same font chosen again is no change", [](WindowHandle d) { ChooseDropDownLine(d, kFontList, 1); },
       [](Settings&) {}, 0, false},
      {"Default: not the settings file's colour",
       [](WindowHandle d) {
         ClickItem(d, kDefaultColourButton);
         // The default colour is 32, 32, 240, 160, which upside down gives 223, 223, 15 and 95.
         // Red and green differ from the 64 in the settings, which shows that the button does not
         // simply go back to them.
         EXPECT_EQ(Position(d, kRedTrackbar), 223);
         EXPECT_EQ(Position(d, kGreenTrackbar), 223);
         EXPECT_EQ(Position(d, kBlueTrackbar), 15);
         EXPECT_EQ(Position(d, kAlphaTrackbar), 95);
       },
       [](Settings& s) {
         const uint8_t colour[4] = {32, 32, 240, 160};
         std::memcpy(s.BaseColor, colour, 4);
       },
       0, false},
  };
  const Settings baseline = g_settings;
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    g_settings = baseline;
    g_settingsChanged = 0;
    // The expectation starts as a full copy and each case edits only what it should change, so the
    // comparisons below also catch a side effect on another setting.
    Settings want = g_settings;
    c.want(want);
    DialogScript script({[&](WindowHandle d) {
      c.act(d);
      ClickItem(d, platform::IDOK);
    }});
    SystemSettingsDialog();
    EXPECT_EQ(g_settingsChanged, c.changed);
    EXPECT_EQ(display.windowed, c.fullScreen ? 0 : 1);
    EXPECT_EQ(g_settings.FullScreen, want.FullScreen);
    EXPECT_EQ(g_settings.DisplaySpeed, want.DisplaySpeed);
    EXPECT_EQ(g_settings.TextSkip1, want.TextSkip1);
    EXPECT_EQ(g_settings.TextSkip2, want.TextSkip2);
    EXPECT_EQ(std::memcmp(g_settings.BaseColor, want.BaseColor, 4), 0);
    EXPECT_EQ(std::u16string_view(g_settings.FontName), std::u16string_view(want.FontName));
    // The full-screen case leaves the display switched, while the following cases expect it to be
    // windowed.
    display.SetFullScreen(false);
  }
}

TEST_F(SystemSettingsDialogTest, TheSlidersMoveTheColourUpsideDownAndThePreviewFollows) {
  struct Case {
    const char* name;
    int32_t trackbar;
    uint8_t start;
    std::function<void(WindowHandle, int32_t)> act;
    int32_t component;  // -1: 255 less where the dragged thumb landed
  };
  // Builds an action that presses one key on the trackbar. The key is captured by value because
  // the returned function runs long after this call has ended.
  auto key = [](DialogKey k) { return [k](WindowHandle d, int32_t id) { PressKeyOn(d, id, k); }; };
  // A page is 16 steps and the ends clamp: 250 + 16 would be 266 and stays at 255, 10 - 16 would
  // be negative and stays at 0. In positions, page up from 64 goes from 191 to 175, which is 80.
  const Case cases[] = {
      {"up raises the component", kRedTrackbar, 64, key(DialogKey::kUp), 65},
      {"down lowers it", kRedTrackbar, 64, key(DialogKey::kDown), 63},
      {"page up adds 16", kGreenTrackbar, 64, key(DialogKey::kPageUp), 80},
      {"page up stops at 255", kGreenTrackbar, 250, key(DialogKey::kPageUp), 255},
      {"page down takes 16", kBlueTrackbar, 240, key(DialogKey::kPageDown), 224},
      {"page down stops at 0", kBlueTrackbar, 10, key(DialogKey::kPageDown), 0},
      {"home is the top: 255", kRedTrackbar, 64, key(DialogKey::kHome), 255},
      {"end is the bottom: 0", kRedTrackbar, 64, key(DialogKey::kEnd), 0},
      {"up at the top moves nothing", kRedTrackbar, 255, key(DialogKey::kUp), 255},
      {"a click above the thumb is a page up", kGreenTrackbar, 64,
       [](WindowHandle d, int32_t id) { ClickTrackbarChannel(d, id, true); }, 80},
      {"a drag sets 255 less the position", kBlueTrackbar, 240,
       [](WindowHandle d, int32_t id) { DragTrackbarThumb(d, id, 100); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_settings.BaseColor[0] = g_settings.BaseColor[1] = g_settings.BaseColor[2] = 64;
    // The subtraction turns a control id into a colour index, so the red, green and blue trackbar
    // ids must stay consecutive and in that order.
    g_settings.BaseColor[c.trackbar - kRedTrackbar] = c.start;
    uint8_t want[3] = {64, 64, 64};
    DialogScript script({[&](WindowHandle d) {
      c.act(d, c.trackbar);
      const int32_t position = Position(d, c.trackbar);
      if (c.component < 0) {
        // A thumb dragged with the mouse lands only near its target, so positions 92 to 108 are
        // accepted and the component is worked out from where it really stopped.
        EXPECT_NEAR(position, 100, 8);
      }
      want[c.trackbar - kRedTrackbar] = static_cast<uint8_t>(c.component < 0 ? 255 - position : c.component);
      const uint32_t rgb = uint32_t{want[0]} << 16 | uint32_t{want[1]} << 8 | want[2];
      EXPECT_EQ(platform::GetDlgItemPixel(d, kColourPreview, 1, 1), rgb);
      ClickItem(d, platform::IDOK);
    }});
    SystemSettingsDialog();
    EXPECT_EQ(g_settings.BaseColor[c.trackbar - kRedTrackbar], want[c.trackbar - kRedTrackbar]);
    // Writing to g_settings above does not repaint the window. When the slider does not move, as
    // with 255 staying 255, the window need not show this case's colour, so its pixel is not
    // compared.
    if (c.start != want[c.trackbar - kRedTrackbar]) {
      EXPECT_EQ(WindowColour(), uint32_t{want[0]} << 16 | uint32_t{want[1]} << 8 | want[2])
          << "the message window is repainted in the new colour";
    }
  }
}

TEST_F(SystemSettingsDialogTest, TheAlphaDoesNotShowInThePreviewButTintsTheWindow) {
  DialogScript script({[&](WindowHandle d) {
    PressKeyOn(d, kAlphaTrackbar, DialogKey::kHome);
    EXPECT_EQ(platform::GetDlgItemPixel(d, kColourPreview, 1, 1), 0x4040F0u);
    ClickItem(d, platform::IDOK);
  }});
  SystemSettingsDialog();
  EXPECT_EQ(g_settings.BaseColor[3], 255);
  // Home is position 0, so the alpha becomes 255. It reaches the window as the blend level of its
  // background and not as part of its colour.
  EXPECT_EQ(g_messageWindow->m_background->m_blend.level, 255);
}

TEST_F(SystemSettingsDialogTest, EscAndTheCloseBoxKeepEverything) {
  const std::function<void(WindowHandle)> ways[] = {
      [](WindowHandle d) { PressDialogKey(d, DialogKey::kEscape); },
      [](WindowHandle d) { CloseDialogBox(d); },
  };
  for (const auto& away : ways) {
    const Settings before = g_settings;
    const uint32_t colour = WindowColour();
    DialogScript script({[&](WindowHandle d) {
      // Screen mode, speed, colour and font are all altered first, so that leaving has something
      // to discard. The display must still be windowed afterwards, which means that the radio
      // button alone switches nothing.
      ClickItem(d, kFullScreenRadio);
      ClickItem(d, kFastSpeedRadio);
      ClickItem(d, kDefaultColourButton);
      ChooseDropDownLine(d, kFontList, 0);
      away(d);
    }});
    SystemSettingsDialog();
    EXPECT_EQ(display.windowed, 1);
    EXPECT_EQ(g_settingsChanged, 0);
    EXPECT_EQ(g_settings.DisplaySpeed, before.DisplaySpeed);
    EXPECT_EQ(std::memcmp(g_settings.BaseColor, before.BaseColor, 4), 0);
    EXPECT_EQ(std::u16string_view(g_settings.FontName), std::u16string_view(before.FontName));
    EXPECT_EQ(WindowColour(), colour);
  }
}

}  // namespace
}  // namespace testing_support
