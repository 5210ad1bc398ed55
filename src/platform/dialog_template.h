#pragma once
// A dialog as data, as a dialog resource holds it: caption, client size, font, and every control
// with its id, kind, text, place and styles. Places and sizes are in dialog units: a quarter of the
// font's average character width across, an eighth of its height down.
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

enum class ControlKind : uint8_t {
  kStatic,         // a line of text
  kBitmap,         // a picture handed over with STM_SETIMAGE
  kGroupBox,       // a frame with a title; the controls inside it are its siblings
  kPushButton,
  kDefPushButton,  // the button Enter presses while the focus is not on another button
  kRadioButton,    // checks itself and unchecks the others of its group when clicked
  kCheckBox,       // ticks and unticks itself when clicked
  kEdit,           // one line
  kDropDownList,   // a list that drops down, with no typing
  kListBox,
  kTrackbar,
  kUpDown,         // two arrows that step the number of the control in front of it
};

// The styles the host honours, with their Windows values.
enum : uint32_t {
  // A radio button that starts a new group (a group also ends at any control that is not one).
  WS_GROUP = 0x00020000,
  // The first control with it gets the focus when the dialog opens; Tab stops at it.
  WS_TABSTOP = 0x00010000,
  WS_VSCROLL = 0x00200000,  // list box: a scroll bar when the lines do not fit
  WS_BORDER = 0x00800000,   // bitmap: a one-pixel frame around its client area
  WS_DISABLED = 0x08000000,
  SS_CENTER = 0x1,
  SS_RIGHT = 0x2,
  ES_NUMBER = 0x2000,  // only digits can be typed
  LBS_NOTIFY = 0x1,    // the list box tells of selection changes and double clicks
  TBS_VERT = 0x2,      // a vertical trackbar, its minimum at the top
  UDS_SETBUDDYINT = 0x2,  // the up-down writes its position into its buddy as a number
  UDS_ARROWKEYS = 0x20,   // the arrow keys in the buddy step it too
  DS_CENTER = 0x0800,     // the dialog opens centred on the screen
};

// The id of a control nobody asks for.
constexpr int32_t IDC_STATIC = -1;

struct DialogControl {
  int32_t id;
  ControlKind kind;
  std::u16string_view text;  // '&' marks the mnemonic of a button or a group box
  int16_t x;
  int16_t y;
  int16_t cx;
  int16_t cy;
  uint32_t style = 0;
};

struct DialogTemplate {
  std::u16string_view caption;
  int16_t x;  // from the owner's client area (the screen without an owner), unless DS_CENTER
  int16_t y;
  int16_t cx;  // of the client area
  int16_t cy;
  uint32_t style;
  std::u16string_view fontFace;
  int16_t pointSize;
  std::span<const DialogControl> controls;  // in tab order
};

}  // namespace platform
