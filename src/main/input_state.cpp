/*
 * Turns one poll of keyboard, mouse buttons, pointer and wheel into the fields of an InputState.
 * UpdateInputState polls the devices first, then folds the keys of KeyBitTable into held, pressed,
 * released and repeat, so callers test bits and not key codes. A typed character arrives by
 * another path: g_charTyped is raised between polls, and the next poll turns it into one bit.
 */
#include "main/input_state.h"

#include <iterator>

#include "dxdraw/device/input.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "platform/frame_window.h"
#include "platform/key_codes.h"

InputState g_input;
int32_t g_charTyped = 0;

namespace {

struct KeyBit {
  int32_t code;
  uint32_t bit;
};

using namespace platform;

// Several keys may share a bit, and their states are ORed. With Return and numpad Enter both down,
// letting go of one sets kInputDecide in released while held keeps it.
constexpr KeyBit KeyBitTable[] = {
    {kMouseButtonCode + 0, kInputLeftButton}, {kMouseButtonCode + 1, kInputRightButton},
    {kMouseButtonCode + 2, kInputMiddleButton}, {DIK_UP, kInputUp}, {DIK_DOWN, kInputDown},
    {DIK_LEFT, kInputLeft},        {DIK_RIGHT, kInputRight},         {DIK_NUMPAD8, kInputUp},
    {DIK_NUMPAD2, kInputDown},     {DIK_NUMPAD4, kInputLeft},        {DIK_NUMPAD6, kInputRight},
    {DIK_NUMPADENTER, kInputDecide}, {DIK_RETURN, kInputDecide},     {DIK_ESCAPE, kInputCancel},
    {DIK_NUMPAD0, kInputCancel},   {DIK_NUMPAD1, kInputKeypad1},     {DIK_NUMPAD3, kInputKeypad3},
    {DIK_NUMPAD7, kInputLeftShift}, {DIK_LSHIFT, kInputLeftShift},   {DIK_NUMPAD9, kInputRightShift},
    {DIK_RSHIFT, kInputRightShift}, {DIK_F12, kInputQuit},           {DIK_LCONTROL, kInputLeftControl},
    {DIK_RCONTROL, kInputRightControl},
};
static_assert(std::size(KeyBitTable) == 24);

}  // namespace

void UpdateInputState(InputState* state) {
  UpdateInput();
  state->held = state->pressed = state->released = state->repeat = 0;
  for (const KeyBit& key : KeyBitTable) {
    if (IsKeyDown(key.code)) state->held |= key.bit;
    if (IsKeyPressed(key.code)) state->pressed |= key.bit;
    if (IsKeyReleased(key.code)) state->released |= key.bit;
    if (IsKeyRepeat(key.code)) state->repeat |= key.bit;
  }
  const POINT pointer = GetClientCursorPos(g_hWnd);
  const bool inside = pointer.x >= 0 && pointer.x < g_settings.width && pointer.y >= 0 && pointer.y < g_settings.height;
  if (inside) {
    state->mouseX = pointer.x;
    state->mouseY = pointer.y;
  }
  int32_t delta[3];
  GetMouseDelta(delta);
  state->wheel = delta[2];
  if (!inside) {
    // A click outside the client area is no click.
    state->held &= ~kInputButtons;
    // released is left alone, so a button let go outside the client area still reports its
    // release.
    state->pressed &= ~kInputButtons;
    state->repeat &= ~kInputButtons;
  }
  if (g_charTyped) {
    state->held |= kInputCharTyped;
    g_charTyped = 0;
  }
}
