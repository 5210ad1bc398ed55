#pragma once
// The pen of the text engine: a text box inside a surface, the pen position in it, spacing,
// colours (0x00BBGGRR), style flags, a callback and the font (not owned).
#include <cstdint>

#include "dxdraw/dxdraw/dx_font.h"
#include "platform/rect.h"

namespace DxDraw {

class DxSurface;
class DxTextContext;

enum : uint32_t {
  kTextBold = 0x1,       // every pass thickened one pixel to the right
  kTextShadow = 0x2,     // shadow one pixel right and down
  kTextOutline = 0x4,    // ringed in the outline colour
  kTextHollow = 0x8,     // the outline without the body
  kTextMeasure = 0x10,   // widths from the font instead of the fixed rule
  kTextAntiAlias = 0x8000,
};

// Codes the callback is called with.
enum : int32_t {
  kTextBeforeChar = 0,  // answer 1 to drop the character
  kTextAfterChar = 1,
  kTextWrapped = 2,
  kTextNewLine = 3,
  kTextBoxFull = 4,     // answer non-zero to keep the box from scrolling
};

using TextCallback = int32_t (*)(DxTextContext* context, DxSurface* surface, int32_t code, uint32_t codePoint);

class DxTextContext {
 public:
  void Begin(DxSurface* surface);
  void End();
  // (width, height) of the character; see kTextMeasure. dc NULL needs a begun context.
  SIZE GetCharExtent(const ImageDC* dc, uint32_t codePoint);
  // The sum of the widths plus the x spacing of each code point of the length units of text.
  int32_t GetTextExtent(const ImageDC* dc, const char16_t* text, int32_t length);

  int32_t xSpacing = 0;
  int32_t lineSpacing = 0;
  int32_t m_BeginCount = 0;
  TextDrawState state;
  RECT box{0, 0, 0, 0};
  int32_t penX = 0;
  int32_t penY = 0;
  uint32_t textColour = 0xFFFFFF;
  uint32_t shadowColour = 0;
  uint32_t outlineColour = 0;
  uint32_t styleFlags = 0;
  TextCallback callback = nullptr;
  DxFont* pFont = nullptr;
};

}  // namespace DxDraw
