/*
 * Converts between UTF-16 and UTF-8 one code point at a time, putting U+FFFD in place of bad input
 * instead of failing. Each public function decodes and checks a code point, then hands it to an
 * Append helper that encodes it without checks of its own.
 */
#include "platform/utf8.h"

#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a valid code point, since the size alone picks one to four bytes: U+20AC becomes E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | cp >> 6));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | cp >> 12));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | cp >> 18));
    out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // 0xD7C0 is 0xD800 less 0x10000 >> 10, so the usual subtraction of 0x10000 is built in:
    // U+1F600 gives D83D DE00.
    out.push_back(static_cast<char16_t>(0xD7C0 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    char32_t cp = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Undoes the split in AppendUtf16: D83D DE00 gives 0x7D << 10 | 0x200, which is 0x1F600. The
      // increment skips the low half.
      cp = (static_cast<char32_t>(unit - 0xD7C0) << 10) | (text[++i] - 0xDC00u);
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  // Enough for the whole result, since no input byte yields more than one unit.
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t lead = static_cast<uint8_t>(bytes[i]);
    // The count of bytes after the lead. C0 and C1 could only start overlong forms, F5 and above
    // lie past U+10FFFF, and 80 to BF cannot lead; all give -1.
    int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
              : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
    // A sequence cut off by the end of the input is caught here, before the loop below could read
    // past it.
    if (extra < 0 || i + extra >= bytes.size()) {
      AppendUtf16(out, kReplacement);
      ++i;
      continue;
    }
    // The shifted mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const uint8_t next = static_cast<uint8_t>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = cp << 6 | (next & 0x3F);
    }
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (!valid || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      AppendUtf16(out, kReplacement);
      // Only the lead is skipped, so a good character after it survives: E2 28 A1 gives U+FFFD, an
      // opening parenthesis and U+FFFD.
      ++i;
      continue;
    }
    AppendUtf16(out, cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace platform
