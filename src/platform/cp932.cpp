#include "platform/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

constexpr char16_t kUndefined = u'\u30FB';
constexpr uint16_t kNoCode = 0;  // no code page 932 code is 0 except NUL, handled before lookup

bool IsTrailByte(uint8_t byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert code page 932");
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts one character; returns the output bytes, or 0 when iconv refuses it.
  size_t Convert(const void* in, size_t inBytes, uint8_t* out, size_t outBytes) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(static_cast<const char*>(in));
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = outBytes;
    if (iconv(cd_, &inPtr, &inBytes, &outPtr, &outLeft) == static_cast<size_t>(-1) || inBytes != 0) return 0;
    return outBytes - outLeft;
  }

 private:
  iconv_t cd_;
};

constexpr uint32_t kLeadCount = 0x9F - 0x81 + 1 + 0xFC - 0xE0 + 1;

constexpr uint32_t LeadIndex(uint8_t lead) { return lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + (0x9F - 0x81 + 1); }

// Both directions as tables, built once from glibc's "CP932" plus the Windows fix-ups. Only the
// lead bytes have rows, and only the 256-unit blocks of UTF-16 that hold a code have a block.
struct Tables {
  using EncodeBlock = std::array<uint16_t, 256>;

  std::array<char16_t, 256> single{};               // 0 for a lead byte
  std::array<char16_t, kLeadCount * 256> pair{};    // indexed by LeadIndex(lead) << 8 | trail; 0 for undefined
  std::array<uint8_t, 256> encodeBlockOf{};         // by the unit's high byte; block 0 holds no code
  std::vector<EncodeBlock> encodeBlocks{EncodeBlock{}};

  // UTF-16 unit -> code (one byte < 0x100), kNoCode for none.
  uint16_t Encode(char16_t unit) const { return encodeBlocks[encodeBlockOf[unit >> 8]][unit & 0xFF]; }
  void SetEncode(uint32_t unit, uint16_t code) {
    uint8_t& block = encodeBlockOf[unit >> 8];
    if (block == 0) {
      block = static_cast<uint8_t>(encodeBlocks.size());
      encodeBlocks.emplace_back();
    }
    encodeBlocks[block][unit & 0xFF] = code;
  }

  Tables() {
    Iconv toUtf16("UTF-16LE", "CP932");
    uint8_t out[8];
    for (int b = 0; b < 0x100; ++b) {
      if (IsCp932LeadByte(static_cast<uint8_t>(b))) continue;
      const uint8_t in = static_cast<uint8_t>(b);
      single[b] = toUtf16.Convert(&in, 1, out, sizeof out) == 2 ? static_cast<char16_t>(out[0] | out[1] << 8)
                                                                  : kUndefined;
    }
    single[0x80] = u'\u0080';
    single[0xA0] = u'\uF8F0';
    single[0xFD] = u'\uF8F1';
    single[0xFE] = u'\uF8F2';
    single[0xFF] = u'\uF8F3';
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsCp932LeadByte(static_cast<uint8_t>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsTrailByte(static_cast<uint8_t>(trail))) continue;
        const uint8_t in[2] = {static_cast<uint8_t>(lead), static_cast<uint8_t>(trail)};
        if (toUtf16.Convert(in, 2, out, sizeof out) == 2)
          pair[LeadIndex(static_cast<uint8_t>(lead)) << 8 | trail] = static_cast<char16_t>(out[0] | out[1] << 8);
      }
    }

    Iconv fromUtf16("CP932", "UTF-16LE");
    encodeBlocks.reserve(256);  // more than the at most 249 blocks (none for surrogates); cut down below
    for (uint32_t unit = 1; unit < 0x10000; ++unit) {
      if (unit >= 0xD800 && unit <= 0xDFFF) continue;
      const uint8_t in[2] = {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8)};
      const size_t n = fromUtf16.Convert(in, 2, out, sizeof out);
      if (n == 1) SetEncode(unit, out[0]);
      else if (n == 2) SetEncode(unit, static_cast<uint16_t>(out[0] << 8 | out[1]));
    }
    SetEncode(0x0080, 0x80);
    SetEncode(0xF8F0, 0xA0);
    SetEncode(0xF8F1, 0xFD);
    SetEncode(0xF8F2, 0xFE);
    SetEncode(0xF8F3, 0xFF);
    encodeBlocks.shrink_to_fit();
  }
};

const Tables& GetTables() {
  static const std::unique_ptr<Tables> tables = std::make_unique<Tables>();
  return *tables;
}

}  // namespace

std::u16string Cp932ToUtf16(std::string_view bytes) {
  const Tables& t = GetTables();
  std::u16string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (!IsCp932LeadByte(b)) {
      text.push_back(b == 0 ? u'\0' : t.single[b]);
      continue;
    }
    // A lead byte without a trail byte stands alone, so the byte after it is not lost.
    if (i + 1 < bytes.size() && IsTrailByte(static_cast<uint8_t>(bytes[i + 1]))) {
      const char16_t c = t.pair[LeadIndex(b) << 8 | static_cast<uint8_t>(bytes[i + 1])];
      text.push_back(c != 0 ? c : kUndefined);
      ++i;
    } else {
      text.push_back(kUndefined);
    }
  }
  return text;
}

namespace {

// The code page 932 bytes of the code point that starts at text[i]; advances i past it.
size_t EncodeOne(std::u16string_view text, size_t& i, char out[2]) {
  const char16_t unit = text[i++];
  if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) ++i;
  if (unit == 0) {
    out[0] = 0;
    return 1;
  }
  const uint16_t code = GetTables().Encode(unit);
  if (code == kNoCode) {
    out[0] = '?';
    return 1;
  }
  if (code < 0x100) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  out[0] = static_cast<char>(code >> 8);
  out[1] = static_cast<char>(code & 0xFF);
  return 2;
}

}  // namespace

std::string Utf16ToCp932(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  char code[2];
  for (size_t i = 0; i < text.size();) bytes.append(code, EncodeOne(text, i, code));
  return bytes;
}

size_t Cp932CutLength(std::string_view bytes, size_t maxBytes) {
  const size_t limit = std::min(bytes.size(), maxBytes);
  size_t cut = 0;
  while (cut < limit) {
    const size_t n = IsCp932LeadByte(static_cast<uint8_t>(bytes[cut])) && cut + 1 < bytes.size() ? 2 : 1;
    if (cut + n > limit) break;
    cut += n;
  }
  return cut;
}

size_t Utf16ToCp932Field(std::u16string_view text, char* field, size_t fieldSize) {
  if (fieldSize == 0) return 0;
  size_t used = 0;
  char code[2];
  for (size_t i = 0; i < text.size();) {
    const size_t n = EncodeOne(text, i, code);
    if (used + n > fieldSize - 1) break;
    for (size_t k = 0; k < n; ++k) field[used++] = code[k];
  }
  field[used] = '\0';
  return used;
}

}  // namespace platform
