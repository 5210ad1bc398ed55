/*
 * Keeps the text view's pen, spacing and font in m_context, which WriteUnit hands to PutChar for
 * each character. SetFont also settles both spacings, so GetCharPitch changes with it. The view
 * holds one font at a time and releases it on replacement and at destruction.
 */
#include "script/message/dx_mess_view2.h"

#include <algorithm>

#include "dxdraw/kernels/blend_params.h"

namespace TextScript {
namespace {

constexpr char16_t kDefaultFace[] = u"ＭＳ ゴシック";
constexpr size_t kFaceUnits = 32;

}  // namespace

DxMessView2::DxMessView2(int32_t width, int32_t height) : DxSurfaceSprite32(width, height) {
  m_blend.flags = BlendFlagSourceAlpha;
  m_context.box = RECT{0, 0, width, height};
  m_context.styleFlags = kMessViewDefaultFlags;
}

DxMessView2::~DxMessView2() {
  if (m_context.pFont) m_context.pFont->Release();
}

void DxMessView2::Clear(uint32_t colour) { Fill(nullptr, colour, 0); }

void DxMessView2::SetCursor(int32_t x, int32_t y) {
  m_context.penX = x;
  m_context.penY = y;
}

POINT DxMessView2::GetCursor() { return POINT{m_context.penX, m_context.penY}; }

POINT DxMessView2::GetCharPitch() {
  // Without a font the pitch is the two spacings alone.
  const int32_t size = m_context.pFont ? m_context.pFont->GetHeight() : 0;
  return POINT{size + m_context.xSpacing, size + m_context.lineSpacing};
}

void DxMessView2::SetFont(int32_t size, int32_t lineSpacing, const char16_t* face) {
  if (m_context.pFont) m_context.pFont->Release();
  m_context.xSpacing = 0;
  m_context.lineSpacing = lineSpacing;
  const char16_t* name = face ? face : kDefaultFace;
  m_context.pFont = new DxDraw::DxFont;
  // Reads at most 32 units of the face, so a longer name is cut there; a shorter one ends at its
  // NUL.
  m_context.pFont->Create(std::u16string_view(name, static_cast<size_t>(std::find(name, name + kFaceUnits, u'\0') - name)),
                          size);
}

// Qualified because a plain Hide() here would call this override again without end.
void DxMessView2::Hide() { DxDraw::DxSprite::Hide(); }

void DxMessView2::Show() { DxDraw::DxSprite::Show(); }

}  // namespace TextScript
