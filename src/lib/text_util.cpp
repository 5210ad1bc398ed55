#include "lib/text_util.h"

#include <cstring>
#include <string>

#include "platform/cp932.h"

int32_t AnsiToWide(char16_t* output, int32_t capacity, const char* bytes, int32_t count) {
  if (!bytes || count < -1 || capacity < 0) return 0;
  const size_t length = count == -1 ? std::strlen(bytes) + 1 : static_cast<size_t>(count);
  const std::u16string text = platform::Cp932ToUtf16(std::string_view(bytes, length));
  if (text.empty()) return 0;
  if (capacity == 0) return static_cast<int32_t>(text.size());
  if (text.size() > static_cast<size_t>(capacity) || !output) return 0;
  std::memcpy(output, text.data(), text.size() * sizeof(char16_t));
  return static_cast<int32_t>(text.size());
}
