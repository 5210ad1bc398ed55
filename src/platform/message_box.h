#pragma once
// Message boxes with the Windows styles and answers. A box is a QMessageBox when the program
// runs its Qt application on a real display; otherwise, and whenever a policy is set, the box is
// answered without a person. Every box is logged, so tests and runs with no display can see them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"

namespace platform {

enum : uint32_t {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF,
  MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONASTERISK = 0x40,
  MB_ICONMASK = 0xF0, MB_ICONERROR = MB_ICONHAND, MB_ICONWARNING = MB_ICONEXCLAMATION,
  MB_ICONINFORMATION = MB_ICONASTERISK,
  MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFMASK = 0xF00,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageBoxRecord {
  std::u16string text;
  std::u16string caption;
  uint32_t style = MB_OK;
  int answer = 0;
};

// Decides the answer of a box without showing it.
using MessageBoxPolicy = std::function<int(const MessageBoxRecord&)>;

// Shows (or answers) a box and returns the button chosen: IDOK, IDYES, ...
int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption, uint32_t style);

// The buttons of a style, in their order on the box.
std::vector<int> MessageBoxButtons(uint32_t style);
// The answer a box gets when nobody is there: its default button.
int DefaultMessageBoxAnswer(uint32_t style);

// An empty policy restores the default: Qt on a display, else the default button.
void SetMessageBoxPolicy(MessageBoxPolicy policy);
std::vector<MessageBoxRecord> MessageBoxLog();
void ClearMessageBoxLog();

}  // namespace platform
