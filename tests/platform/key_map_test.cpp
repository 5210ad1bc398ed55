/*
 * Checks the two ways of finding a DIK keyboard code: by input event number, and by toolkit key as
 * the fallback. Both are plain table tests in which 0 means that the key has no code.
 */
#include "platform/key_map.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace platform {
namespace {

// The last row holds numbers without a code: a gap inside the range, zero, and 300, which does not
// even fit the 8-bit code type.
TEST(KeyMapTest, InputEventNumbersBecomeKeyboardCodes) {
  struct Case {
    uint32_t evdev;
    uint8_t code;
  } cases[] = {
      {1, DIK_ESCAPE},       {28, DIK_RETURN},      {29, DIK_LCONTROL}, {42, DIK_LSHIFT}, {54, DIK_RSHIFT},
      {71, DIK_NUMPAD7},     {82, DIK_NUMPAD0},     {88, DIK_F12},      {96, DIK_NUMPADENTER},
      {97, DIK_RCONTROL},    {103, DIK_UP},         {105, DIK_LEFT},    {106, DIK_RIGHT}, {108, DIK_DOWN},
      {84, 0},               {0, 0},                {300, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromEvdev(c.evdev), c.code) << c.evdev;
}

// Toolkit key numbers (Qt's): Key_Shift 0x01000020, Key_Control 0x01000021, Key_Return 0x01000004,
// Key_Enter 0x01000005, Key_Up 0x01000013, Key_F12 0x0100003B.
TEST(KeyMapTest, ToolkitKeysAreTheFallback) {
  // The toolkit gives both Shift keys one number, so keySym tells the sides apart and 0 falls back
  // to the left. The keypad flag turns Up into NUMPAD8, and '!' gives the code of the key it
  // shares with '1'.
  struct Case {
    int key;
    bool keypad;
    uint32_t keySym;
    uint8_t code;
  } cases[] = {
      {0x01000020, false, 0, DIK_LSHIFT},     {0x01000020, false, 0xFFE2, DIK_RSHIFT},
      {0x01000021, false, 0xFFE4, DIK_RCONTROL}, {0x01000004, false, 0, DIK_RETURN},
      {0x01000005, true, 0, DIK_NUMPADENTER}, {0x01000013, false, 0, DIK_UP},
      {0x01000013, true, 0, DIK_NUMPAD8},     {'8', true, 0, DIK_NUMPAD8},
      {'A', false, 0, DIK_A},                 {'Z', false, 0, DIK_Z},
      {'1', false, 0, DIK_1},                 {0x0100003B, false, 0, DIK_F12},
      {'!', false, 0, DIK_1},                 {0x01FFFFFF, false, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromToolkitKey(c.key, c.keypad, c.keySym), c.code) << c.key;
}

}  // namespace
}  // namespace platform
