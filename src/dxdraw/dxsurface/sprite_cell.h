#pragma once
// A frame of a source picture: the area drawn and the point of it that sits at a view's position.
// The game keeps static tables of these, so the layout is fixed at 28 bytes.
#include <cstdint>

#include "platform/rect.h"

struct SpriteCell {
  uint16_t width;
  uint16_t height;
  int16_t hotSpotX;
  int16_t hotSpotY;
  RECT source;
  uint32_t extra;  // carried with the cell; the drawing classes do not read it
};
static_assert(sizeof(SpriteCell) == 28);
