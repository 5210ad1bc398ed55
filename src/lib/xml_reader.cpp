/*
 * Turns code page 932 bytes into UTF-16 units, advancing through the block with each read.
 */
#include "lib/xml_reader.h"

#include <string>
#include <string_view>

#include "platform/cp932.h"

char16_t CMemoryReaderSJIS::ReadChar() {
  if (left_ == 0) return 0;
  const uint8_t first = *next_;
  if (first < 0x80) {
    ++next_;
    --left_;
    return first;
  }
  const size_t length = platform::IsCp932LeadByte(first) && left_ >= 2 ? 2 : 1;
  const std::u16string converted =
      platform::Cp932ToUtf16(std::string_view(reinterpret_cast<const char*>(next_), length));
  next_ += length;
  left_ -= length;
  // Bytes without a conversion give U+30FB, since 0 would read as the end.
  return converted.empty() ? u'\u30FB' : converted.front();
}
