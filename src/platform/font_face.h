#pragma once
// One face at one cell height: what the text engine asks of the platform's font renderer.
// Characters are rendered bi-level; positions are relative to the top-left corner of the
// character's cell, whose height is the face's ascender plus descender.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// The pixels a character sets: one byte per pixel, 1 where the glyph is set, rows top-down.
struct GlyphMask {
  int32_t left = 0;  // of the mask, from the cell's left edge
  int32_t top = 0;   // of the mask, from the cell's top edge
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bits;

  bool IsSet(int32_t x, int32_t y) const { return bits[static_cast<size_t>(y) * width + x] != 0; }
};

class FontFace {
 public:
  // Largest cell height accepted; far above any text the game writes.
  static constexpr int32_t kMaxCellHeight = 1024;

  // The face that faceName resolves to (font_catalog.h) at the cell height; nullptr when the
  // height is outside 1..kMaxCellHeight or no face can be opened.
  static std::unique_ptr<FontFace> Open(std::u16string_view faceName, int32_t cellHeight);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int32_t CellHeight() const { return cellHeight_; }
  // Rows of the cell above the baseline.
  int32_t Ascent() const { return ascent_; }
  const std::u16string& Family() const { return family_; }

  // How far the pen moves after the character, in pixels.
  int32_t AdvanceWidth(uint32_t codePoint);
  // The character's pixels; the reference stays valid until the next call on this face.
  const GlyphMask& Glyph(uint32_t codePoint);

 private:
  struct Impl;
  struct Rendered {
    int32_t advance = 0;
    GlyphMask mask;
  };
  FontFace(std::unique_ptr<Impl> impl, int32_t cellHeight, int32_t ascent, std::u16string family);
  const Rendered& Render(uint32_t codePoint);

  std::unique_ptr<Impl> impl_;
  int32_t cellHeight_;
  int32_t ascent_;
  std::u16string family_;
  // Text repeats the same characters pass after pass; rendering each once keeps them cheap.
  std::unordered_map<uint32_t, Rendered> cache_;
};

}  // namespace platform
