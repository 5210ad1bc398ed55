#include "dxdraw/device/library_box.h"

#include "platform/message_box.h"
#include "platform/utf8.h"

namespace DxDraw {

void ShowLibraryBox(std::u16string_view caption, const char* message, std::u16string_view suffix,
                    uint32_t style) noexcept {
  try {
    std::u16string text = platform::Utf8ToUtf16(message ? message : "");
    text += suffix;
    platform::ShowMessageBox(nullptr, text, caption, style);
  } catch (...) {
    // Nothing can be reported from here; the reader still fails cleanly.
  }
}

}  // namespace DxDraw
