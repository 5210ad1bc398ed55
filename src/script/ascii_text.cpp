/*
 * Upper-cases a copy of the text, one UTF-16 unit at a time.
 */
#include "script/ascii_text.h"

namespace TextScript {

std::u16string UpperAscii(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) c = ToUpperAscii(c);
  return upper;
}

}  // namespace TextScript
