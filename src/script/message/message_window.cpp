/*
 * Adds a column of buttons to the window and paints its background, both from the system picture
 * g_systemImage. The constructor sets up the buttons with their hit rectangles; ApplyColour
 * repaints the background of the window in g_messageWindow and can be called again whenever the
 * colour changes.
 */
#include "script/message/message_window.h"

#include "dxdraw/kernels/blend_params.h"
#include "main/shell_globals.h"

MessageWindow* g_messageWindow = nullptr;

namespace {

constexpr int32_t kButtonX = 752;
constexpr int32_t kButtonWidth = 48;
constexpr int32_t kButtonHeight = 24;
constexpr int32_t kButtonCellTop = 288;  // in the system picture
constexpr int32_t kButtonTop = 40;       // in the window
constexpr int32_t kButtonScreenTop = 440;
constexpr uint32_t kButtonBlend = BlendFlagSourceAlpha | BlendLevel;
// The part of the system picture the background is painted from.
constexpr RECT kBackgroundSource{0, 40, 800, 240};

}  // namespace

MessageWindow::MessageWindow(int32_t width, int32_t height, int32_t left, int32_t right, int32_t top, int32_t bottom)
    : DxMessWindow(width, height, left, right, top, bottom, 0) {
  for (int32_t i = 0; i < kMessageButtonCount; ++i) {
    // Button 2, for example, takes its cell from y 288 + 48 = 336, stands at y 88 in the window
    // and is hit-tested from y 488 on the screen.
    const int32_t cellTop = kButtonCellTop + kButtonHeight * i;
    const SpriteCell cell{kButtonWidth, kButtonHeight, 0, 0,
                          RECT{kButtonX, cellTop, kButtonX + kButtonWidth, cellTop + kButtonHeight}, 0};
    DxDraw::DxSprite* button = new DxDraw::DxSprite(g_systemImage, &cell, kButtonBlend);
    button->SetPosition(kButtonX, kButtonTop + kButtonHeight * i);
    button->m_blend.level = kButtonLevelNormal;
    button->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
    AddChild(button);
    m_buttons[i] = button;
    const int32_t screenTop = kButtonScreenTop + kButtonHeight * i;
    m_buttonRects[i] = RECT{kButtonX, screenTop, kButtonX + kButtonWidth, screenTop + kButtonHeight};
  }
}

void MessageWindow::ApplyColour(const Settings& settings) {
  if (!g_messageWindow) return;
  DxDraw::DxSurfaceSprite32* background = g_messageWindow->m_background;
  // Starts again from opaque black, so an earlier tint does not mix with the new one.
  background->Fill(nullptr, 0, 255);
  const uint8_t* colour = settings.BaseColor;
  BlendParams params{};
  params.flags = BlendFlagColorKey;
  // The mask works on bits and does not scale: a component of 0x80 keeps only the top bit, turning
  // 0x7F into 0. The top byte 0xFF leaves the alpha bits whole.
  params.colorMask = 0xFF000000u | uint32_t{colour[0]} << 16 | uint32_t{colour[1]} << 8 | colour[2];
  background->Blt(0, 0, g_systemImage, &kBackgroundSource, nullptr, &params);
  // Replaces the blend flags and level 128 that the DxMessWindow constructor set.
  background->m_blend.flags = BlendFlagSourceAlpha | BlendLevel;
  background->m_blend.level = colour[3];
  background->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
}
