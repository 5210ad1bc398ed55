// The text engine's side of 32-bit surfaces: placing a character at the pen of a text context.
#include <algorithm>
#include <cstring>

#include "dxdraw/dxdraw/dx_text_context.h"
#include "dxdraw/dxsurface/dx_surface32.h"
#include "lib/assertion.h"
#include "platform/rect.h"

namespace DxDraw {
namespace {

constexpr char kSource[] = "dxdraw/dxsurface";

struct Offset {
  int32_t dx;
  int32_t dy;
};

// The 3 x 3 ring around a point, without the point itself, and the column that bold adds on its
// right.
constexpr Offset kRing[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
constexpr Offset kRingBold[] = {{2, -1}, {2, 0}, {2, 1}};

int32_t Callback(DxTextContext* context, DxSurface* surface, int32_t code, uint32_t codePoint) {
  return context->callback ? context->callback(context, surface, code, codePoint) : 0;
}

// Moves the rows of the box (inside the surface) up by h; the rows left behind keep their pixels.
void ScrollUp(DxSurface& surface, const RECT& box, int32_t h) {
  const RECT area = IntersectRects(box, surface.GetBounds());
  if (IsRectEmpty(area) || h <= 0) return;
  const size_t bytes = static_cast<size_t>(area.right - area.left) * 4;
  // Rows are copied from the top down, so each one is read before the loop overwrites it.
  for (int32_t y = area.top; y + h < area.bottom; ++y)
    std::memmove(surface.PixelPtr(area.left, y), surface.PixelPtr(area.left, y + h), bytes);
}

}  // namespace

// Offers the character to the callback, wraps and scrolls as needed, then hands it to DrawChar. It
// returns 1 for a character the callback dropped, as for a drawn one.
int32_t DxSurface32::PutChar(DxTextContext* context, uint32_t codePoint) {
  if (Callback(context, this, kTextBeforeChar, codePoint) == 1) return 1;
  if (!context->pFont) {
    ReportAssertion("pData->pFont", kSource, 301);
    return 0;
  }
  // This comes before measuring, because GetCharExtent with a null dc needs a begun context. It
  // also makes the begins of the single glyph passes nested, so the font fills the state once per
  // character.
  context->Begin(this);
  const SIZE extent = context->GetCharExtent(nullptr, codePoint);
  const int32_t w = extent.cx + context->xSpacing;
  const int32_t h = extent.cy + context->lineSpacing;
  const RECT& box = context->box;
  // In a box 100 wide with the pen at 90, a width of 16 wraps. A character wider than the whole
  // box is still drawn, at the start of the new line.
  if (context->penX + w > box.right - box.left) {
    context->penY += h;
    context->penX = 0;
    Callback(context, this, kTextWrapped, codePoint);
  }
  // In a box 64 high with lines of 16, a pen at 64 scrolls the box by 16, returns to 48 and has
  // rows 48 to 63 cleared. If the callback keeps the box from scrolling, the pen still goes back
  // and the last line is still cleared.
  if (context->penY >= box.bottom - box.top) {
    if (Callback(context, this, kTextBoxFull, 0) == 0) ScrollUp(*this, box, h);
    context->penY -= h;
    const RECT strip{box.left, std::max(0, box.bottom - h), box.right, box.bottom};
    Fill(&strip, 0, 0);
    AddDirty(&box);
  }
  const int32_t drawn = DrawChar(context, codePoint, extent);
  context->End();
  return drawn;
}

int32_t DxSurface32::DrawChar(DxTextContext* context, uint32_t codePoint, SIZE extent) {
  // Holds the device context across all passes, so each return below has to release it.
  if (!GetDC()) return 0;
  const int32_t w = extent.cx;
  const int32_t h = extent.cy;
  if (codePoint == '\n') {
    // A newline adds the character height alone; only a wrap adds the line spacing.
    context->penX = 0;
    context->penY += h;
    Callback(context, this, kTextNewLine, codePoint);
    ReleaseDC();
    return 1;
  }
  const uint32_t flags = context->styleFlags;
  const bool bold = flags & kTextBold;
  // Hollow implies the ring even without the outline flag, since it leaves out the body.
  const bool outline = flags & (kTextOutline | kTextHollow);
  const int32_t x = context->box.left + context->penX;
  const int32_t y = context->box.top + context->penY;
  const auto pass = [&](int32_t px, int32_t py, uint32_t colour) { DrawGlyph(context, px, py, codePoint, colour, extent); };
  const auto ring = [&](int32_t cx, int32_t cy, uint32_t colour) {
    for (const Offset& o : kRing) pass(cx + o.dx, cy + o.dy, colour);
    if (bold)
      for (const Offset& o : kRingBold) pass(cx + o.dx, cy + o.dy, colour);
  };

  // The passes run from back to front, shadow, ring, then body, because each one blends over those
  // before it.
  if (flags & kTextShadow) {
    pass(x + 1, y + 1, context->shadowColour);
    // The ring already reaches (x + 2, y + 1), so bold needs its extra shadow pass only when there
    // is no ring.
    if (outline) ring(x + 1, y + 1, context->shadowColour);
    else if (bold) pass(x + 2, y + 1, context->shadowColour);
  }
  if (outline) ring(x, y, context->outlineColour);
  if (!(flags & kTextHollow)) {
    pass(x, y, context->textColour);
    if (bold) pass(x + 1, y, context->textColour);
  }

  context->penX += w;
  // Bold and shadow each widen the area by one pixel, and a ring adds one on every side: a 16-wide
  // character with all three marks x - 1 up to x + 19, 20 pixels.
  const int32_t dirtyW = w + (bold ? 1 : 0) + ((flags & kTextShadow) ? 1 : 0);
  const int32_t dirtyH = h + ((flags & kTextShadow) ? 1 : 0);
  const RECT dirty = outline ? ClampedRect(int64_t{x} - 1, int64_t{y} - 1, int64_t{x} + 1 + dirtyW, int64_t{y} + 1 + dirtyH)
                             : ClampedRect(x, y, int64_t{x} + dirtyW, int64_t{y} + dirtyH);
  AddDirty(&dirty);
  // The pen has already moved on, so the callback sees the position of the next character.
  Callback(context, this, kTextAfterChar, codePoint);
  ReleaseDC();
  return 1;
}

void DxSurface32::DrawGlyph(DxTextContext* context, int32_t x, int32_t y, uint32_t codePoint, uint32_t colour,
                            SIZE extent) {
  if (!context->pFont) {
    ReportAssertion("pData->pFont", kSource, 377);
    return;
  }
  // Within PutChar this begin only nests; for a caller that has not begun the context, it makes
  // the font fill the state for this one glyph.
  context->Begin(this);
  RECT drawn{0, 0, 0, 0};
  context->pFont->PutGlyph(&context->state, x, y, codePoint, colour, extent, &drawn);
  context->End();
  if (!IsRectEmpty(drawn)) AddDirty(&drawn);
}

}  // namespace DxDraw
