#pragma once
// The picture's ways onto the screen: fades to black and to white, the instant cut to a colour,
// and the cross-fade that shows a composed picture at the next text line or choice. Each step of
// a fade is one frame.
#include <cstdint>
#include <span>

namespace DxDraw {
class DxSprite;
}

// Level steps of the fades: a picture comes in by 16 a frame, out of black or white by 2.
constexpr int32_t kCrossFadeStep = 16;
constexpr int32_t kColourFadeStep = 2;

// Runs the sprites' level from `from` by step, one redrawn frame per level, cut to 0..255, until
// the frame that showed the last level (255 going up, 0 going down).
void FadeSpriteLevel(std::span<DxDraw::DxSprite* const> sprites, int32_t from, int32_t step);
inline void FadeSpriteLevel(DxDraw::DxSprite* sprite, int32_t from, int32_t step) {
  FadeSpriteLevel(std::span(&sprite, 1), from, step);
}

// Picture effects are instant (DisplaySpeed 1) or the player skips: no fade is run.
bool CutsAtOnce();

// The picture fades into the black behind it (129 frames).
void FadeToBlack();
// White fades in over the picture (129 frames).
void FadeToWhite();
// Black (0) or white (0xFFFFFF) at once, within one frame.
void CutToColour(uint32_t colour);
// Shows a composed picture waiting in the compose surface: within one frame when effects are
// instant or the player skips, else by a cross-fade over the picture on screen.
void ShowPendingPicture();
