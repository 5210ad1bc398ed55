// The text view's writing: glyph records in order, each character followed by its wait.
#include "lib/utf16.h"
#include "main/input_state.h"
#include "misc/input_wait.h"
#include "script/message/dx_mess_view2.h"

namespace TextScript {
namespace {

// 0x00RRGGBB as pixels have it, to the text engine's 0x00BBGGRR.
constexpr uint32_t SwapRedBlue(uint32_t colour) {
  return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

void SetStyle(uint32_t* flags, uint32_t flag, intptr_t on) {
  if (on)
    *flags |= flag;
  else
    *flags &= ~flag;
}

}  // namespace

void DxMessView2::DrawRecords(uint32_t colour, uint32_t waitMs, const MessRecord* records, MessCallback callback,
                              intptr_t argument) {
  m_context.callback = nullptr;
  m_context.textColour = SwapRedBlue(colour);
  m_charWait = waitMs;
  m_charCallback = callback;
  m_charCallbackArg = argument;
  m_waitsOn = 1;
  m_context.Begin(this);
  // A wait may leave by an exception; the font's drawing state must be given back all the same.
  struct EndText {
    DxDraw::DxTextContext* context;
    ~EndText() { context->End(); }
  } endText{&m_context};
  ProcessRecords(records);
}

void DxMessView2::ProcessRecords(const MessRecord* records) {
  for (const MessRecord* record = records; record->tag != kMessEnd; ++record) {
    switch (record->tag) {
      case kMessChar:
        WriteUnit(static_cast<uint16_t>(record->value));
        break;
      case kMessWait:
        m_charWait = static_cast<uint32_t>(record->value);
        break;
      case kMessColour:
        m_context.textColour = static_cast<uint32_t>(record->value);
        break;
      case kMessBold:
        SetStyle(&m_context.styleFlags, DxDraw::kTextBold, record->value);
        break;
      case kMessWaits:
        m_waitsOn = record->value != 0;
        break;
      case kMessShadow:
        SetStyle(&m_context.styleFlags, DxDraw::kTextShadow, record->value);
        break;
      case kMessOutline:
        SetStyle(&m_context.styleFlags, DxDraw::kTextOutline, record->value);
        break;
      default:
        break;
    }
  }
}

void DxMessView2::WriteUnit(uint16_t unit) {
  if (IsHighSurrogate(unit)) {
    m_heldSurrogate = unit;
    return;
  }
  uint32_t codePoint = unit;
  // A high surrogate joins only its low half: anything else would make no character at all.
  if (m_heldSurrogate && IsLowSurrogate(unit))
    codePoint = static_cast<uint32_t>(m_heldSurrogate - 0xD7C0) << 10 | (unit - 0xDC00u);
  m_heldSurrogate = 0;
  DxSurface32::PutChar(&m_context, codePoint);
  if (m_charWait == 0 || !m_waitsOn) return;
  if (m_charCallback) m_charCallback(m_charCallbackArg);
  if (!(g_input.held & kMessNoWaitMask)) WaitInputTime(m_charWait, kWaitOnPress | kWaitOnHold);
}

}  // namespace TextScript
