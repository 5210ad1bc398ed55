#pragma once
// The game's message window: a message window with the five buttons of the system picture
// (backlog, skip, auto, quick save, quick load) and the screen rectangles the page end hit-tests,
// its background tinted with the BaseColor setting.
#include <cstdint>

#include "dxdraw/screen/dx_sprite.h"
#include "platform/rect.h"
#include "main/settings.h"
#include "script/message/dx_mess_window.h"

enum MessageButton : int32_t {
  kButtonBacklog = 0,
  kButtonSkip = 1,
  kButtonAuto = 2,
  kButtonQuickSave = 3,
  kButtonQuickLoad = 4,
  kMessageButtonCount = 5,
};

// A button's level is its state.
constexpr int32_t kButtonLevelNormal = 128;
constexpr int32_t kButtonLevelLit = 255;

class MessageWindow : public TextScript::DxMessWindow {
 public:
  MessageWindow(int32_t width, int32_t height, int32_t left, int32_t right, int32_t top, int32_t bottom);

  // Repaints the background of g_messageWindow (when there is one) from the system picture, each
  // colour ANDed with the BaseColor's, drawn at its alpha as level.
  static void ApplyColour(const Settings& settings);

  DxDraw::DxSprite* m_buttons[kMessageButtonCount];
  // Fixed: they assume the window stands at (0, 400) and do not follow it.
  RECT m_buttonRects[kMessageButtonCount];
};

// The game screen's message window (made and released with the game screen; NULL between runs).
extern MessageWindow* g_messageWindow;
