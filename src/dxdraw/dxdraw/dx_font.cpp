/*
 * Draws single characters into 32-bit surfaces, either straight from a glyph mask at the cell
 * height or, for anti-aliasing, by drawing them four times larger into a work image and reducing
 * each 4 x 4 block to a coverage. CreateFonts has to succeed before anything is drawn. The
 * outermost BeginText then fills the caller's TextDrawState, PutGlyph draws by it, and the
 * matching EndText releases the device context and clears the state. The font is reference counted
 * and deletes itself in Release.
 */
#include "dxdraw/dxdraw/dx_font.h"

#include <algorithm>
#include <cstring>

#include "dxdraw/dxsurface/dx_surface.h"
#include "lib/assertion.h"
#include "platform/font_face.h"
#include "platform/rect.h"

namespace DxDraw {
namespace {

constexpr char kSource[] = "dxdraw/dxdraw";
constexpr uint8_t kWorkInk = 15;  // the grey a covered work-image pixel holds

void SetFace(LOGFONTW* logFont, std::u16string_view face) {
  // One place is kept back for the terminator, so a longer name is cut to 31 characters.
  const size_t n = std::min<size_t>(face.size(), LOGFONTW::kFaceCapacity - 1);
  std::fill(std::begin(logFont->lfFaceName), std::end(logFont->lfFaceName), u'\0');
  std::copy_n(face.data(), n, logFont->lfFaceName);
}

// Writes value into every pixel of the 8-bit or 32-bit image that the glyph sets, with the cell's
// top-left corner at (x, y), inside area (which lies inside the image).
void DrawMask(const platform::GlyphMask& mask, const DxImage& image, int32_t x, int32_t y, const RECT& area,
              uint32_t value) {
  const int32_t bytes = image.GetBitCount() / 8;
  for (int32_t my = 0; my < mask.height; ++my) {
    const int32_t py = y + mask.top + my;
    if (py < area.top || py >= area.bottom) continue;
    // Clips the mask columns to the area: with the cell at x = -3, mask.left 0 and area.left 0,
    // drawing starts at mask column 3.
    const int32_t from = std::max(0, area.left - (x + mask.left));
    const int32_t to = std::min(mask.width, area.right - (x + mask.left));
    if (from >= to) continue;
    uint8_t* out = image.PixelPtr(x + mask.left + from, py);
    // The copy takes the first bytes of value in memory, which on a little-endian machine are the
    // low ones, so a single byte is enough for the ink of an 8-bit image.
    for (int32_t mx = from; mx < to; ++mx, out += bytes)
      if (mask.IsSet(mx, my)) std::memcpy(out, &value, bytes);
  }
}

// A COLORREF as an opaque 32-bit pixel.
uint32_t OpaquePixel(uint32_t colour) {
  // Swaps red and blue, so 0x00102030 becomes 0x00302010. The top byte stays 0, which means opaque
  // here, as BlendGlyph4x4 treats that byte as transparency.
  return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

}  // namespace

DxFont::DxFont() {
  logFont_.lfHeight = 16;
  logFont_.lfWeight = FW_NORMAL;
  logFont_.lfCharSet = DEFAULT_CHARSET;
  logFont_.lfPitchAndFamily = 1;
  SetFace(&logFont_, u"ＭＳ 明朝");
}

DxFont::~DxFont() { DeleteFonts(); }

void DxFont::DeleteFonts() {
  // The next work image starts blank, so a remembered code point would make DrawIntoWorkImage skip
  // a character that is no longer there.
  workCodePoint_ = kNoCodePoint;
  // Gives back the use that CreateFonts took.
  if (workImage_) workImage_->ReleaseDC();
  workImage_.reset();
  normal_.reset();
  large_.reset();
}

bool DxFont::Create(std::u16string_view face, int32_t height) {
  LOGFONTW logFont{};
  logFont.lfHeight = height;
  logFont.lfWeight = FW_NORMAL;
  logFont.lfCharSet = DEFAULT_CHARSET;
  SetFace(&logFont, face);
  return CreateFonts(logFont);
}

bool DxFont::CreateFonts(const LOGFONTW& logFont) {
  DeleteFonts();
  logFont_ = logFont;
  // The view below is built from a bare pointer and runs to the terminator, so there must be one
  // even if the caller filled the whole array.
  logFont_.lfFaceName[LOGFONTW::kFaceCapacity - 1] = 0;
  const int32_t h = logFont_.lfHeight;
  const std::u16string_view face(logFont_.lfFaceName);
  // Dividing the limit keeps the large face, 4 * h, within it without risking overflow. After a
  // refusal logFont_ still holds the new record, so GetHeight reports the refused height while
  // IsReady is false.
  if (h < 1 || h > platform::FontFace::kMaxCellHeight / 4) return false;
  large_ = platform::FontFace::Open(face, 4 * h);
  normal_ = platform::FontFace::Open(face, h);
  workImage_ = std::make_unique<DxImage>(8);
  // The work image covers a cell one and a half times as wide as it is high: a height of 16 gives
  // 96 x 64 work pixels, or 24 x 16 after reduction. The device context taken here is held until
  // DeleteFonts.
  if (!large_ || !normal_ || !workImage_->Create(4 * (h + h / 2), 4 * h) || !workImage_->GetDC()) {
    DeleteFonts();
    return false;
  }
  return true;
}

int32_t DxFont::Release() {
  if (refCount_ == 0) return 0;
  if (--refCount_ > 0) return refCount_;
  if (m_nBeginCount != 0) ReportAssertion("m_nBeginCount==0", kSource, 118, nullptr, AssertContext::kNoThrow);
  delete this;
  return 0;
}

int32_t DxFont::AdvanceWidth(uint32_t codePoint, bool large) const {
  platform::FontFace* face = large ? large_.get() : normal_.get();
  return face ? face->AdvanceWidth(codePoint) : 0;
}

void DxFont::BeginText(TextDrawState* state, DxSurface* target, bool antiAlias) {
  // Nested begins only count, and their arguments are ignored. The count belongs to the font, not
  // to the state, so two states must not have overlapping begins on one font: the second would
  // stay unfilled.
  if (m_nBeginCount == 0) {
    state->antiAlias = antiAlias;
    state->target = target;
    // If the font is not ready, dc stays null and PutGlyph draws nothing, but the begin still
    // counts and needs its end.
    if (IsReady()) {
      state->dc = antiAlias ? workImage_->GetDC() : target->GetDC();
      state->selectedFont = antiAlias ? large_.get() : normal_.get();
    }
  }
  ++m_nBeginCount;
}

void DxFont::EndText(TextDrawState* state) {
  if (m_nBeginCount == 0) {
    ReportAssertion("m_nBeginCount", kSource, 160);
    return;
  }
  if (--m_nBeginCount != 0) return;
  if (state->dc) {
    // The fonts may have been made again since the begin, or failed to be.
    if (!state->antiAlias) state->target->ReleaseDC();
    else if (workImage_) workImage_->ReleaseDC();
  }
  *state = TextDrawState{};
}

void DxFont::DrawIntoWorkImage(uint32_t codePoint) {
  if (codePoint == workCodePoint_) return;
  workCodePoint_ = codePoint;
  const size_t bytes = static_cast<size_t>(workImage_->GetStride()) * workImage_->GetRowCount();
  // DrawMask writes only the pixels a glyph sets, so the previous character has to be wiped first.
  std::memset(workImage_->GetBits(), 0, bytes);
  const RECT all{0, 0, workImage_->GetWidth(), workImage_->GetRowCount()};
  DrawMask(large_->Glyph(codePoint), *workImage_, 0, 0, all, kWorkInk);
}

void DxFont::PutGlyph(TextDrawState* state, int32_t x, int32_t y, uint32_t codePoint, uint32_t colour, SIZE extent,
                      RECT* out) {
  // The far edges are added in 64 bits, so a cell near the int32_t limit cannot overflow before it
  // is clamped.
  const RECT cell = ClampedRect(x, y, int64_t{x} + extent.cx, int64_t{y} + extent.cy);
  DxSurface* target = state->target;
  RECT area{0, 0, 0, 0};
  if (target && state->dc && state->selectedFont && IsReady() && target->GetBitCount() == 32)
    area = IntersectRects(cell, RECT{0, 0, target->GetWidth(), target->GetRowCount()});
  // Only the part of the cell that the work image covers can be reduced from it.
  if (state->antiAlias && !IsRectEmpty(area))
    area = IntersectRects(area, ClampedRect(x, y, int64_t{x} + workImage_->GetWidth() / 4,
                                            int64_t{y} + workImage_->GetRowCount() / 4));
  if (out) *out = IsRectEmpty(area) ? RECT{0, 0, 0, 0} : area;
  if (IsRectEmpty(area)) return;
  if (!state->antiAlias) {
    // Drawn at the cell's true position, clipped to the cell's visible part.
    DrawMask(normal_->Glyph(codePoint), *target, x, y, area, OpaquePixel(colour));
    return;
  }
  DrawIntoWorkImage(codePoint);
  // The source starts as far into the work image as clipping cut from the cell: with x = -2 and
  // area.left = 0 it starts at work column 8. Signed strides let both images run down the picture
  // whatever their row order.
  BlendGlyph4x4(colour, area.bottom - area.top, target->PixelPtr(area.left, area.top), target->GetSignedStride(),
                workImage_->PixelPtr(4 * (area.left - x), 4 * (area.top - y)), workImage_->GetSignedStride(),
                area.right - area.left);
}

void BlendGlyph4x4(uint32_t colour, int32_t rows, uint8_t* dest, ptrdiff_t destPitch, const uint8_t* work,
                   ptrdiff_t workPitch, int32_t columns) {
  const uint32_t channel[3] = {colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF};  // blue, green, red
  // One target row uses up four work rows.
  for (int32_t j = 0; j < rows; ++j, dest += destPitch, work += 4 * workPitch) {
    for (int32_t i = 0; i < columns; ++i) {
      uint32_t s = 0;
      for (int32_t r = 0; r < 4; ++r) {
        const uint8_t* block = work + r * workPitch + 4 * i;
        s += block[0] + block[1] + block[2] + block[3];
      }
      // The work image holds only 0 and 15, so a stays within 0..240.
      const uint32_t a = std::min<uint32_t>(s | s >> 8, 255);
      if (a == 0) continue;
      uint8_t* p = dest + 4 * i;
      // p[3] is transparency, so t is the weight of the new colour: on an opaque pixel it equals
      // a, and on a fully transparent one it is 255, which replaces the old colour entirely. With
      // p[3] = 0, a = 120, an old channel of 100 and a new one of 200, the result is 37500 / 255 =
      // 147.
      const uint32_t t = std::min<uint32_t>(255, p[3] + a);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * (255 - t) + t * channel[c]) / 255);
      // This must follow the colour step, which still needs the old p[3]. Coverage can only add
      // opacity: a fully transparent pixel with a = 240 ends at p[3] = 15, and an opaque one stays
      // at 0.
      const uint32_t opacity = 255 - p[3];
      p[3] = static_cast<uint8_t>(255 - (opacity * (255 - a) + 255 * a) / 255);
    }
  }
}

}  // namespace DxDraw
