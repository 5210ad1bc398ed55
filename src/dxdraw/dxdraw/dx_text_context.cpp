/*
 * Brackets drawing with a font and measures characters for layout. Begin and End may nest, and
 * only the outermost pair reaches the font, which fills and clears the shared state.
 */
#include "dxdraw/dxdraw/dx_text_context.h"

#include "lib/assertion.h"
#include "lib/utf16.h"

namespace DxDraw {
namespace {

constexpr char kSource[] = "dxdraw/dxdraw";

}  // namespace

void DxTextContext::Begin(DxSurface* surface) {
  if (m_BeginCount == 0) {
    if (pFont) pFont->BeginText(&state, surface, (styleFlags & kTextAntiAlias) != 0);
    else ReportAssertion("pData->pFont", kSource, 212);
  }
  ++m_BeginCount;
}

void DxTextContext::End() {
  if (m_BeginCount == 0) {
    ReportAssertion("m_BeginCount", kSource, 221);
    return;
  }
  if (--m_BeginCount == 0 && pFont) pFont->EndText(&state);
}

SIZE DxTextContext::GetCharExtent(const ImageDC* dc, uint32_t codePoint) {
  if (!dc && m_BeginCount == 0) ReportAssertion("hdc!=NULL || m_BeginCount!=0", kSource, 232);
  if (!pFont) return SIZE{0, 0};
  const int32_t h = pFont->GetHeight();
  // The fixed rule ignores the face: at height 16 a half-width character is 8 wide and any other
  // 16.
  if (!(styleFlags & kTextMeasure)) return SIZE{IsHalfWidthCodePoint(codePoint) ? h / 2 : h, h};
  // The large face measures four times the width.
  const bool large = (styleFlags & kTextAntiAlias) != 0;
  const int32_t width = pFont->AdvanceWidth(codePoint, large);
  // The division drops the remainder, so a large width of 35 counts as 8.
  return SIZE{large ? width / 4 : width, h};
}

int32_t DxTextContext::GetTextExtent(const ImageDC* dc, const char16_t* text, int32_t length) {
  int32_t width = 0;
  const char16_t* end = text + (length > 0 ? length : 0);
  uint32_t codePoint = 0;
  // A null text or a null result from the decoder ends the loop, and the width summed so far is
  // returned.
  for (const char16_t* p = text; p && p < end;) {
    p = DecodeUtf16CodePoint(p, static_cast<int32_t>(end - p), &codePoint);
    // The spacing is added after the last character too.
    if (p) width += GetCharExtent(dc, codePoint).cx + xSpacing;
  }
  return width;
}

}  // namespace DxDraw
