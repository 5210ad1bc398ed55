#pragma once
// What every message text view offers: the text box's pen, colours, font and style flags, text
// written from glyph records with a wait after each character, and the click-wait icon.
#include <cstdint>
#include <string_view>

#include "platform/rect.h"
#include "script/message/mess_record.h"

struct ACT;

namespace TextScript {

// Called before each character's wait with the argument given with the text.
using MessCallback = void (*)(intptr_t argument);

class DxMessBase {
 public:
  virtual ~DxMessBase() = default;

  // The whole surface in the colour, fully transparent.
  virtual void Clear(uint32_t colour) = 0;
  virtual void SetCursor(int32_t x, int32_t y) = 0;
  virtual POINT GetCursor() = 0;
  // (font size + x spacing, font size + line spacing).
  virtual POINT GetCharPitch() = 0;
  // Colours in the text engine's order 0x00BBGGRR.
  virtual uint32_t GetColor() = 0;
  virtual uint32_t GetOutlineColor() = 0;
  virtual uint32_t GetShadowColor() = 0;
  virtual void SetColor(uint32_t colour) = 0;
  virtual void SetOutlineColor(uint32_t colour) = 0;
  virtual void SetShadowColor(uint32_t colour) = 0;
  // A new font of the face (NULL: "ＭＳ ゴシック"); the x spacing becomes 0.
  virtual void SetFont(int32_t size, int32_t lineSpacing, const char16_t* face) = 0;
  virtual int32_t GetWidth() const = 0;
  virtual int32_t GetHeight() const = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  // The records in the colour (0x00RRGGBB, as pixels have it), waiting waitMs after each character.
  virtual void DrawRecords(uint32_t colour, uint32_t waitMs, const MessRecord* records, MessCallback callback,
                           intptr_t argument) = 0;
  // DrawRecords of the text's records, with the hero names filled in.
  virtual void PrintText(uint32_t colour, uint32_t waitMs, std::u16string_view text, MessCallback callback,
                         intptr_t argument);
  // The records with the view's present wait, callback and colours.
  virtual void ProcessRecords(const MessRecord* records) = 0;
  // Shows the icon until it ends; the input bits that ended it.
  virtual uint32_t WaitClickIcon(int32_t kind, int32_t channel) = 0;
  virtual void SetFlags(uint32_t styleFlags) = 0;
  virtual uint32_t GetFlags() = 0;
  // The icon's task, not attached to a level: the caller runs and deletes it.
  virtual ACT* MakeClickIcon(int32_t kind, int32_t channel) = 0;

  MessCallback m_charCallback = nullptr;
  intptr_t m_charCallbackArg = 0;
  uint32_t m_charWait = 0;  // ms
  int32_t m_waitsOn = 0;
  // The auto-advance value: the page end's auto wait and the click-wait icon's hold time, in ms.
  uint32_t m_holdDelay = 0;
};

}  // namespace TextScript
