/*
 * Converts between code points and UTF-16 units, and measures text by decoding it up to its NUL.
 */
#include "lib/utf16.h"

int32_t EncodeUtf16(char16_t* out, uint32_t codePoint) {
  if (codePoint < 0x10000) {
    out[0] = static_cast<char16_t>(codePoint);
    return 1;
  }
  // 0xD7C0 is 0xD800 less 0x10000 >> 10, so U+1F600 becomes D83D DE00.
  out[0] = static_cast<char16_t>(0xD7C0 + (codePoint >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
  return 2;
}

const char16_t* DecodeUtf16CodePoint(const char16_t* text, int32_t available, uint32_t* codePoint) {
  if (available == 0 || !text) return nullptr;
  uint32_t cp = text[0];
  const char16_t* next = text + 1;
  if (cp >= 0xD800 && cp <= 0xDBFF && available != 1 && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
    cp = ((cp - 0xD7C0) << 10) | (text[1] - 0xDC00u);
    next = text + 2;
  }
  if (codePoint) *codePoint = cp;
  return next;
}

int32_t GetTextWidth(const char16_t* text) {
  int32_t width = 0;
  uint32_t cp;
  while (*text != 0) {
    // Unlimited reading stays within the text: after a final high surrogate the decoder sees the
    // NUL, which is no low surrogate, and advances by one.
    text = DecodeUtf16CodePoint(text, -1, &cp);
    width += IsHalfWidthCodePoint(cp) ? 1 : 2;
  }
  return width;
}
