#pragma once
// A font of the text engine: a face at the cell height and at four times it, and the 8-bit work
// image in which anti-aliased characters are drawn large before they are reduced.
#include <cstdint>
#include <memory>
#include <string_view>

#include "dxdraw/dxdraw/dx_image.h"
#include "dxdraw/dxdraw/log_font.h"
#include "platform/rect.h"

namespace platform {
class FontFace;
}

namespace DxDraw {

class DxSurface;

// What a run of text draws with, filled by the font at the outermost begin.
struct TextDrawState {
  bool antiAlias = false;
  DxSurface* target = nullptr;
  ImageDC* dc = nullptr;                      // of the target, or of the work image
  platform::FontFace* selectedFont = nullptr;  // the normal face, or the large one
};

class DxFont {
 public:
  // Height 16, weight 400, character set 1, pitch and family 1, face "ＭＳ 明朝"; no faces yet.
  DxFont();
  DxFont(const DxFont&) = delete;
  DxFont& operator=(const DxFont&) = delete;

  // The face (at most 31 characters are kept) at the cell height; false when no face or work
  // image could be made, and the font then draws nothing.
  bool Create(std::u16string_view face, int32_t height);
  bool CreateFonts(const LOGFONTW& logFont);

  int32_t AddRef() { return ++refCount_; }
  // Destroys the font at the last reference; a count already at 0 stays there.
  int32_t Release();

  void BeginText(TextDrawState* state, DxSurface* target, bool antiAlias);
  void EndText(TextDrawState* state);
  // One character in the colour (0x00BBGGRR) in the cell (x, y, x + w, y + h) of the state's
  // target, clipped to the target; out (when given) receives the area drawn, or (0, 0, 0, 0).
  void PutGlyph(TextDrawState* state, int32_t x, int32_t y, uint32_t codePoint, uint32_t colour, SIZE extent,
                RECT* out);

  const LOGFONTW& GetLogFont() const { return logFont_; }
  int32_t GetHeight() const { return logFont_.lfHeight; }
  // True once Create gave the font its faces and work image.
  bool IsReady() const { return normal_ && large_ && workImage_; }
  // Advance widths of the normal and the large face (0 when the font is not ready).
  int32_t AdvanceWidth(uint32_t codePoint, bool large) const;
  int32_t GetBeginCount() const { return m_nBeginCount; }
  const DxImage* GetWorkImage() const { return workImage_.get(); }

 private:
  ~DxFont();
  void DeleteFonts();
  void DrawIntoWorkImage(uint32_t codePoint);

  LOGFONTW logFont_{};
  std::unique_ptr<DxImage> workImage_;
  std::unique_ptr<platform::FontFace> normal_;
  std::unique_ptr<platform::FontFace> large_;
  // The character the work image holds: the passes of one character draw it only once.
  uint32_t workCodePoint_ = kNoCodePoint;
  int32_t refCount_ = 1;
  int32_t m_nBeginCount = 0;

  static constexpr uint32_t kNoCodePoint = 0xFFFFFFFF;
};

// Reduces the columns x rows cells of 4 x 4 work-image bytes (each 0 or 15) below work to
// coverages of 0 to 240 and blends the colour (0x00BBGGRR) into the 32-bit pixels below dest by
// them; pitches step one row down the picture.
void BlendGlyph4x4(uint32_t colour, int32_t rows, uint8_t* dest, ptrdiff_t destPitch, const uint8_t* work,
                   ptrdiff_t workPitch, int32_t columns);

}  // namespace DxDraw
