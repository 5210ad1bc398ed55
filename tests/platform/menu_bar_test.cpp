// The frame window's menu bar and accelerators: built from a table, choices and keys recorded as
// WM_COMMAND, the state only as the engine sets it.
#include "platform/menu_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_window.h"
#include "platform/input_devices.h"
#include "platform/window_message.h"
#include "support/window_driver.h"

namespace platform {
namespace {

constexpr uint32_t kEvdevLeftCtrl = 29;
constexpr uint32_t kEvdevLeftAlt = 56;
constexpr uint32_t kEvdevZ = 44;
constexpr uint32_t kEvdevEnter = 28;
constexpr uint32_t kEvdevF10 = 68;

constexpr MenuEntry kEntries[] = {
    {MenuEntry::kPopup, 0, u"File"},
    {MenuEntry::kItem, 1, u"&Open"},
    {MenuEntry::kSeparator, 0, {}},
    {MenuEntry::kPopup, 0, u"Speed"},
    {MenuEntry::kRadioItem, 2, u"Slow"},
    {MenuEntry::kRadioItem, 3, u"Fast"},
    {MenuEntry::kEndPopup, 0, {}},
    {MenuEntry::kEndPopup, 0, {}},
    {MenuEntry::kPopup, 0, u"Edit"},
    {MenuEntry::kItem, 4, u"Undo"},
    {MenuEntry::kEndPopup, 0, {}},
};

constexpr Accelerator kKeys[] = {
    {kAccelControl, 'Z', 4},     // has a menu item
    {kAccelControl | kAccelAlt, 'Z', 9},  // has none
    {kAccelAlt, VK_RETURN, 7},
    {0, VK_F10, 8},
};

class MenuBarTest : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::ShowActive(nullptr);
    window_ = CreateFrameWindow(u"Menu", {0, 0, 800, 600});
    ASSERT_NE(window_, nullptr);
    SetWindowMenuEntries(window_, kEntries);
    SetWindowAccelerators(window_, kKeys);
    testing_support::ShowActive(window_);
    Commands();
  }
  void TearDown() override { DestroyFrameWindow(window_); }

  // The WM_COMMAND words recorded since the last call; nothing else is asked for.
  std::vector<uintptr_t> Commands() {
    testing_support::ProcessEvents();
    std::vector<uintptr_t> commands;
    WindowMessage m;
    while (PeekWindowMessage(&m))
      if (m.message == WM_COMMAND) commands.push_back(m.wParam);
    return commands;
  }
  // Whether a key typed a character.
  bool TypedCharacter() {
    testing_support::ProcessEvents();
    bool typed = false;
    WindowMessage m;
    while (PeekWindowMessage(&m)) typed |= m.message == WM_CHAR;
    return typed;
  }

  WindowHandle window_ = nullptr;
};

TEST_F(MenuBarTest, TheTableGivesPopupsItemsAndRadioGroups) {
  EXPECT_EQ(WindowMenuTitles(window_), (std::vector<std::u16string>{u"File", u"Edit"}));
  const MenuItemState open = GetWindowMenuItem(window_, 1);
  EXPECT_TRUE(open.exists);
  EXPECT_TRUE(open.enabled);
  EXPECT_FALSE(open.radio);
  EXPECT_EQ(open.text, u"&Open");
  EXPECT_EQ(open.popup, u"File");
  EXPECT_TRUE(GetWindowMenuItem(window_, 3).radio);
  EXPECT_EQ(GetWindowMenuItem(window_, 3).popup, u"Speed");
  EXPECT_FALSE(GetWindowMenuItem(window_, 5).exists);
  // Built again, the bar holds only the new table.
  SetWindowMenuEntries(window_, std::span(kEntries, 8));
  EXPECT_EQ(WindowMenuTitles(window_), std::vector<std::u16string>{u"File"});
  EXPECT_FALSE(GetWindowMenuItem(window_, 4).exists);
}

TEST_F(MenuBarTest, AChoiceIsRecordedAndChecksNothingByItself) {
  CheckWindowMenuItem(window_, 2, true);
  ASSERT_TRUE(ChooseWindowMenuItem(window_, 3));
  EXPECT_EQ(Commands(), std::vector<uintptr_t>{3});
  EXPECT_TRUE(GetWindowMenuItem(window_, 2).checked);
  EXPECT_FALSE(GetWindowMenuItem(window_, 3).checked);
  CheckWindowMenuItem(window_, 2, false);
  CheckWindowMenuItem(window_, 3, true);
  EXPECT_FALSE(GetWindowMenuItem(window_, 2).checked);
  EXPECT_TRUE(GetWindowMenuItem(window_, 3).checked);
  EnableWindowMenuItem(window_, 1, false);
  EXPECT_FALSE(ChooseWindowMenuItem(window_, 1));
  EXPECT_TRUE(Commands().empty());
  SetWindowMenuItemText(window_, 1, u"&Close");
  EXPECT_EQ(GetWindowMenuItem(window_, 1).text, u"&Close");
}

TEST_F(MenuBarTest, AcceleratorsSendTheirCommandAndTypeNothing) {
  using testing_support::PressKey;
  using testing_support::ReleaseKey;
  PressKey(window_, kEvdevLeftCtrl);
  PressKey(window_, kEvdevZ, u'\x1A');
  EXPECT_EQ(Commands(), std::vector<uintptr_t>{4 | 0x10000});
  ReleaseKey(window_, kEvdevZ);
  ReleaseKey(window_, kEvdevLeftCtrl);
  PressKey(window_, kEvdevLeftAlt);
  PressKey(window_, kEvdevEnter, u'\r');
  EXPECT_EQ(Commands(), std::vector<uintptr_t>{7 | 0x10000});
  ReleaseKey(window_, kEvdevEnter);
  ReleaseKey(window_, kEvdevLeftAlt);
  PressKey(window_, kEvdevF10);
  EXPECT_EQ(Commands(), std::vector<uintptr_t>{8 | 0x10000});
  ReleaseKey(window_, kEvdevF10);
  PressKey(window_, kEvdevZ, u'z');  // the modifiers must match exactly
  EXPECT_TRUE(TypedCharacter());
  ReleaseKey(window_, kEvdevZ);
  PressKey(window_, kEvdevEnter, u'\r');
  EXPECT_TRUE(TypedCharacter());
}

// The key of an accelerator is its own: Alt+Enter switches the screen and is no Enter that the game
// reads as a click on the story; the same key without Alt is one.
TEST_F(MenuBarTest, TheGameDoesNotSeeTheKeyOfAnAccelerator) {
  using testing_support::PressKey;
  using testing_support::ReleaseKey;
  ASSERT_TRUE(AttachInput(window_));
  uint8_t keys[kKeyboardCodeCount];
  ASSERT_TRUE(ReadKeyboardState(keys));
  PressKey(window_, kEvdevLeftAlt);
  PressKey(window_, kEvdevEnter, u'\r');
  ReleaseKey(window_, kEvdevEnter);
  EXPECT_EQ(Commands(), std::vector<uintptr_t>{7 | 0x10000});
  ASSERT_TRUE(ReadKeyboardState(keys));
  EXPECT_EQ(keys[DIK_RETURN], 0) << "Alt+Enter read as Enter";
  EXPECT_NE(keys[DIK_LMENU], 0) << "Alt itself is a key as any other";
  ReleaseKey(window_, kEvdevLeftAlt);
  PressKey(window_, kEvdevEnter, u'\r');
  ReleaseKey(window_, kEvdevEnter);
  testing_support::ProcessEvents();
  ASSERT_TRUE(ReadKeyboardState(keys));
  EXPECT_NE(keys[DIK_RETURN], 0);
}

TEST_F(MenuBarTest, OnlyAGreyedItemOnTheShownMenuDropsItsAccelerator) {
  using testing_support::PressKey;
  using testing_support::ReleaseKey;
  const auto ctrlZ = [&](bool alt) {
    PressKey(window_, kEvdevLeftCtrl);
    if (alt) PressKey(window_, kEvdevLeftAlt);
    PressKey(window_, kEvdevZ, alt ? 0 : u'\x1A');
    ReleaseKey(window_, kEvdevZ);
    if (alt) ReleaseKey(window_, kEvdevLeftAlt);
    ReleaseKey(window_, kEvdevLeftCtrl);
    return Commands();
  };
  EnableWindowMenuItem(window_, 4, false);
  EnableWindowMenuItem(window_, 9, false);  // no item: greying changes nothing
  EXPECT_TRUE(ctrlZ(false).empty());
  EXPECT_FALSE(TypedCharacter());  // dropped, but still eaten
  EXPECT_EQ(ctrlZ(true), std::vector<uintptr_t>{9 | 0x10000});
  SetWindowMenu(window_, nullptr);  // a window without its menu has no greyed item
  EXPECT_EQ(ctrlZ(false), std::vector<uintptr_t>{4 | 0x10000});
}

}  // namespace
}  // namespace platform
