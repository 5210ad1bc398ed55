/*
 * Converts code page 932 bytes to UTF-16 and reads decimal numbers from UTF-16 text.
 */
#include "lib/text_util.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "platform/cp932.h"

int32_t AnsiToWide(char16_t* output, int32_t capacity, const char* bytes, int32_t count) {
  if (!bytes || count < -1 || capacity < 0) return 0;
  // The added 1 takes in the NUL, so the output is terminated; an explicit count adds no
  // terminator.
  const size_t length = count == -1 ? std::strlen(bytes) + 1 : static_cast<size_t>(count);
  const std::u16string text = platform::Cp932ToUtf16(std::string_view(bytes, length));
  if (text.empty()) return 0;
  // The size query comes before the check of output, which may therefore be null here.
  if (capacity == 0) return static_cast<int32_t>(text.size());
  if (text.size() > static_cast<size_t>(capacity) || !output) return 0;
  std::memcpy(output, text.data(), text.size() * sizeof(char16_t));
  return static_cast<int32_t>(text.size());
}

std::optional<int32_t> ReadDecimal(std::u16string_view text, size_t& pos) {
  size_t i = pos;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // pos is still unchanged here, even when blanks or a sign were passed over.
  if (i >= text.size() || text[i] < u'0' || text[i] > u'9') return std::nullopt;
  int64_t value = 0;
  // Capping at 2147483648 after each digit keeps a long run from overflowing 64 bits, yet still
  // lets -2147483648 through exactly.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - u'0'), int64_t{INT32_MAX} + 1);
  pos = i;
  return static_cast<int32_t>(std::clamp<int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX));
}

int32_t WcsToLong(std::u16string_view text) {
  size_t pos = 0;
  return ReadDecimal(text, pos).value_or(0);
}
