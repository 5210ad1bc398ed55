/*
 * Translates key events into one-byte keyboard codes, and keys into virtual-key codes for
 * accelerators. Linux event numbers go through KeyCodeFromEvdev; where only the toolkit's key is
 * known, KeyCodeFromToolkitKey tries the keypad table, the right-hand modifiers, the computed runs
 * and then the main table. VirtualKeyOf asks the toolkit key first and the keyboard code second.
 * The tables are constant and 0 means no match, so lookups are chained by testing for a nonzero
 * result.
 */
#include "platform/key_map.h"

#include <Qt>

#include <array>

#include "platform/key_codes.h"

namespace platform {
namespace {

// Input-event numbers 1 to 83 are the PC scan codes themselves; the rest are listed.
struct CodePair {
  uint32_t from;
  uint8_t to;
};

constexpr uint32_t kLastPlainEvdevCode = 83;

// Several event numbers may share a code: 90, 91 and 93 give DIK_KANA. Numbers absent here, such
// as 84 or 101, come out as 0.
constexpr CodePair kEvdevExtended[] = {
    {85, DIK_GRAVE},         {86, DIK_OEM_102},     {87, DIK_F11},       {88, DIK_F12},
    {89, DIK_ABNT_C1},       {90, DIK_KANA},        {91, DIK_KANA},      {92, DIK_CONVERT},
    {93, DIK_KANA},          {94, DIK_NOCONVERT},   {95, DIK_NUMPADCOMMA}, {96, DIK_NUMPADENTER},
    {97, DIK_RCONTROL},      {98, DIK_DIVIDE},      {99, DIK_SYSRQ},     {100, DIK_RMENU},
    {102, DIK_HOME},         {103, DIK_UP},         {104, DIK_PRIOR},    {105, DIK_LEFT},
    {106, DIK_RIGHT},        {107, DIK_END},        {108, DIK_DOWN},     {109, DIK_NEXT},
    {110, DIK_INSERT},       {111, DIK_DELETE},     {113, DIK_MUTE},     {114, DIK_VOLUMEDOWN},
    {115, DIK_VOLUMEUP},     {116, DIK_POWER},      {117, DIK_NUMPADEQUALS}, {119, DIK_PAUSE},
    {121, DIK_NUMPADCOMMA},  {124, DIK_YEN},        {125, DIK_LWIN},     {126, DIK_RWIN},
    {127, DIK_APPS},
};

// X key symbols of the right-hand modifiers.
constexpr uint32_t kKeySymShiftRight = 0xFFE2;
// The left-hand modifiers need no constant: any other symbol, 0 included, ends at the left-hand
// entries of kToolkitKeys.
constexpr uint32_t kKeySymControlRight = 0xFFE4;

// Keys of the main block, by the toolkit's number; shifted symbols name the key they are on (US layout).
constexpr CodePair kToolkitKeys[] = {
    {Qt::Key_Escape, DIK_ESCAPE},     {Qt::Key_Minus, DIK_MINUS},         {Qt::Key_Underscore, DIK_MINUS},
    {Qt::Key_Equal, DIK_EQUALS},      {Qt::Key_Plus, DIK_EQUALS},         {Qt::Key_Backspace, DIK_BACK},
    {Qt::Key_Tab, DIK_TAB},           {Qt::Key_Backtab, DIK_TAB},         {Qt::Key_BracketLeft, DIK_LBRACKET},
    {Qt::Key_BraceLeft, DIK_LBRACKET}, {Qt::Key_BracketRight, DIK_RBRACKET}, {Qt::Key_BraceRight, DIK_RBRACKET},
    {Qt::Key_Return, DIK_RETURN},     {Qt::Key_Enter, DIK_NUMPADENTER},   {Qt::Key_Control, DIK_LCONTROL},
    {Qt::Key_Semicolon, DIK_SEMICOLON}, {Qt::Key_Colon, DIK_SEMICOLON},   {Qt::Key_Apostrophe, DIK_APOSTROPHE},
    {Qt::Key_QuoteDbl, DIK_APOSTROPHE}, {Qt::Key_QuoteLeft, DIK_GRAVE},   {Qt::Key_AsciiTilde, DIK_GRAVE},
    {Qt::Key_Shift, DIK_LSHIFT},      {Qt::Key_Backslash, DIK_BACKSLASH}, {Qt::Key_Bar, DIK_BACKSLASH},
    {Qt::Key_Comma, DIK_COMMA},       {Qt::Key_Less, DIK_COMMA},          {Qt::Key_Period, DIK_PERIOD},
    {Qt::Key_Greater, DIK_PERIOD},    {Qt::Key_Slash, DIK_SLASH},         {Qt::Key_Question, DIK_SLASH},
    {Qt::Key_Alt, DIK_LMENU},         {Qt::Key_AltGr, DIK_RMENU},         {Qt::Key_Space, DIK_SPACE},
    {Qt::Key_CapsLock, DIK_CAPITAL},  {Qt::Key_NumLock, DIK_NUMLOCK},     {Qt::Key_ScrollLock, DIK_SCROLL},
    {Qt::Key_F11, DIK_F11},           {Qt::Key_F12, DIK_F12},             {Qt::Key_Print, DIK_SYSRQ},
    {Qt::Key_Pause, DIK_PAUSE},       {Qt::Key_Home, DIK_HOME},           {Qt::Key_Up, DIK_UP},
    {Qt::Key_PageUp, DIK_PRIOR},      {Qt::Key_Left, DIK_LEFT},           {Qt::Key_Right, DIK_RIGHT},
    {Qt::Key_End, DIK_END},           {Qt::Key_Down, DIK_DOWN},           {Qt::Key_PageDown, DIK_NEXT},
    {Qt::Key_Insert, DIK_INSERT},     {Qt::Key_Delete, DIK_DELETE},       {Qt::Key_Meta, DIK_LWIN},
    {Qt::Key_Menu, DIK_APPS},         {Qt::Key_Exclam, 0x02},             {Qt::Key_At, 0x03},
    {Qt::Key_NumberSign, 0x04},       {Qt::Key_Dollar, 0x05},             {Qt::Key_Percent, 0x06},
    {Qt::Key_AsciiCircum, 0x07},      {Qt::Key_Ampersand, 0x08},          {Qt::Key_Asterisk, 0x09},
    {Qt::Key_ParenLeft, 0x0A},        {Qt::Key_ParenRight, 0x0B},
};

// The keypad, with Num Lock on and off.
constexpr CodePair kToolkitKeypadKeys[] = {
    {Qt::Key_7, DIK_NUMPAD7},  {Qt::Key_Home, DIK_NUMPAD7},   {Qt::Key_8, DIK_NUMPAD8},   {Qt::Key_Up, DIK_NUMPAD8},
    {Qt::Key_9, DIK_NUMPAD9},  {Qt::Key_PageUp, DIK_NUMPAD9}, {Qt::Key_4, DIK_NUMPAD4},   {Qt::Key_Left, DIK_NUMPAD4},
    {Qt::Key_5, DIK_NUMPAD5},  {Qt::Key_Clear, DIK_NUMPAD5},  {Qt::Key_6, DIK_NUMPAD6},   {Qt::Key_Right, DIK_NUMPAD6},
    {Qt::Key_1, DIK_NUMPAD1},  {Qt::Key_End, DIK_NUMPAD1},    {Qt::Key_2, DIK_NUMPAD2},   {Qt::Key_Down, DIK_NUMPAD2},
    {Qt::Key_3, DIK_NUMPAD3},  {Qt::Key_PageDown, DIK_NUMPAD3}, {Qt::Key_0, DIK_NUMPAD0}, {Qt::Key_Insert, DIK_NUMPAD0},
    {Qt::Key_Period, DIK_DECIMAL}, {Qt::Key_Delete, DIK_DECIMAL}, {Qt::Key_Minus, DIK_SUBTRACT},
    {Qt::Key_Plus, DIK_ADD},   {Qt::Key_Asterisk, DIK_MULTIPLY}, {Qt::Key_Slash, DIK_DIVIDE},
    {Qt::Key_Enter, DIK_NUMPADENTER}, {Qt::Key_Equal, DIK_NUMPADEQUALS},
};

// The letters in the order of their scan codes, row by row.
constexpr const char kLetterRows[3][11] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
// Relies on the codes running without a gap along each row: DIK_Q is 0x10, so E, two further, is
// 0x12.
constexpr uint8_t kLetterRowStarts[3] = {DIK_Q, DIK_A, DIK_Z};

// A linear search in which the first match wins. The uint8_t result also holds the virtual keys of
// kVirtualKeysByCode, the largest being 0x7B.
template <size_t N>
uint8_t Find(const CodePair (&table)[N], uint32_t from) {
  for (const CodePair& pair : table)
    if (pair.from == from) return pair.to;
  return 0;
}

// Computes the code as an offset in a run of consecutive keys: Key_3 gives DIK_1 + 2. The digit 0
// is handled apart because its scan code follows that of 9 while its character precedes 1. F11 and
// F12 do not continue the run of F1 to F10 and are left to kToolkitKeys.
uint8_t LetterOrDigit(int key) {
  if (key >= Qt::Key_1 && key <= Qt::Key_9) return static_cast<uint8_t>(DIK_1 + (key - Qt::Key_1));
  if (key == Qt::Key_0) return DIK_0;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F10) return static_cast<uint8_t>(DIK_F1 + (key - Qt::Key_F1));
  // The toolkit numbers letters by their upper-case ASCII codes, so they compare directly with the
  // row strings: 'S' is index 1 of the second row and gives DIK_A + 1.
  for (int row = 0; row < 3; ++row)
    for (int i = 0; kLetterRows[row][i]; ++i)
      if (key == kLetterRows[row][i]) return static_cast<uint8_t>(kLetterRowStarts[row] + i);
  return 0;
}

constexpr uint16_t kVirtualKeyF1 = 0x70;

constexpr CodePair kVirtualKeysByCode[] = {
    {DIK_RETURN, 0x0D}, {DIK_NUMPADENTER, 0x0D}, {DIK_ESCAPE, 0x1B}, {DIK_SPACE, 0x20},
    {DIK_TAB, 0x09},    {DIK_BACK, 0x08},        {DIK_F11, kVirtualKeyF1 + 10}, {DIK_F12, kVirtualKeyF1 + 11},
};

// Letters and digits pass through unchanged, their toolkit numbers being the virtual-key codes.
// Tab, Escape, Space and Backspace give 0 here, which leaves them to the keyboard code.
uint16_t VirtualKeyOfToolkitKey(int key) {
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<uint16_t>(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint16_t>(kVirtualKeyF1 + (key - Qt::Key_F1));
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return 0x0D;
  return 0;
}

// The way back from LetterOrDigit, by position on a US keyboard: DIK_1 + 4 gives '5', and DIK_Q
// gives 'Q' whatever the layout puts on that key.
uint16_t VirtualKeyOfCode(uint8_t code) {
  if (code >= DIK_1 && code < DIK_0) return static_cast<uint16_t>('1' + (code - DIK_1));
  if (code == DIK_0) return '0';
  if (code >= DIK_F1 && code < DIK_F1 + 10) return static_cast<uint16_t>(kVirtualKeyF1 + (code - DIK_F1));
  for (int row = 0; row < 3; ++row)
    for (int i = 0; kLetterRows[row][i]; ++i)
      if (code == kLetterRowStarts[row] + i) return static_cast<uint16_t>(kLetterRows[row][i]);
  return Find(kVirtualKeysByCode, code);
}

}  // namespace

// The toolkit key goes first so that an accelerator follows the layout: on a French keyboard the
// key in the Q position counts as 'A'. The position decides where the toolkit key yields nothing,
// as with Cyrillic letters.
uint16_t VirtualKeyOf(int toolkitKey, uint8_t code) {
  if (const uint16_t key = VirtualKeyOfToolkitKey(toolkitKey)) return key;
  return VirtualKeyOfCode(code);
}

// The range test must precede the cast, which would otherwise wrap large numbers onto real keys:
// 286 would become 30.
uint8_t KeyCodeFromEvdev(uint32_t evdevCode) {
  if (evdevCode >= 1 && evdevCode <= kLastPlainEvdevCode) return static_cast<uint8_t>(evdevCode);
  return Find(kEvdevExtended, evdevCode);
}

uint8_t KeyCodeFromToolkitKey(int toolkitKey, bool keypad, uint32_t keySym) {
  // The keypad goes first because the toolkit uses the same numbers for both blocks: Key_Home is
  // DIK_NUMPAD7 with keypad set and DIK_HOME without. A keypad key missing from that table still
  // tries the steps below.
  if (keypad) {
    if (const uint8_t code = Find(kToolkitKeypadKeys, static_cast<uint32_t>(toolkitKey))) return code;
  }
  // These two tests must come before the main table, which maps Shift and Control to the left-hand
  // keys.
  if (toolkitKey == Qt::Key_Shift && keySym == kKeySymShiftRight) return DIK_RSHIFT;
  if (toolkitKey == Qt::Key_Control && keySym == kKeySymControlRight) return DIK_RCONTROL;
  if (const uint8_t code = LetterOrDigit(toolkitKey)) return code;
  return Find(kToolkitKeys, static_cast<uint32_t>(toolkitKey));
}

}  // namespace platform
