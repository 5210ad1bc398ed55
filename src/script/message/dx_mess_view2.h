#pragma once
// The text surface of every message window and box: a sprite with a 32-bit surface of its own
// and a text context, writing text character by character with a wait after each. It owns its
// font. Waits end early on a click, decide or cancel, and shrink to one frame while the right
// button or a Shift key is held; a held Ctrl key leaves them out.
#include <cstdint>

#include "dxdraw/dxdraw/dx_text_context.h"
#include "dxdraw/screen/dx_sprite.h"
#include "script/message/dx_mess_base.h"

namespace TextScript {

// Style flags of a new view: bold and shadow.
constexpr uint32_t kMessViewDefaultFlags = DxDraw::kTextBold | DxDraw::kTextShadow;
// Input bits of the Ctrl keys, which write text without waits.
constexpr uint32_t kMessNoWaitMask = 0xC0000;

class DxMessView2 : public DxMessBase, public DxDraw::DxSurfaceSprite32 {
 public:
  // Transparent, at (0, 0), white text in a box of the whole surface; no font until SetFont.
  DxMessView2(int32_t width, int32_t height);
  ~DxMessView2() override;

  using DxDraw::DxSprite::SetFlags;

  void Clear(uint32_t colour) override;
  void SetCursor(int32_t x, int32_t y) override;
  POINT GetCursor() override;
  POINT GetCharPitch() override;
  uint32_t GetColor() override { return m_context.textColour; }
  uint32_t GetOutlineColor() override { return m_context.outlineColour; }
  uint32_t GetShadowColor() override { return m_context.shadowColour; }
  void SetColor(uint32_t colour) override { m_context.textColour = colour; }
  void SetOutlineColor(uint32_t colour) override { m_context.outlineColour = colour; }
  void SetShadowColor(uint32_t colour) override { m_context.shadowColour = colour; }
  void SetFont(int32_t size, int32_t lineSpacing, const char16_t* face) override;
  int32_t GetWidth() const override { return DxSurface32::GetWidth(); }
  int32_t GetHeight() const override { return DxSurface32::GetRowCount(); }
  void Hide() override;
  void Show() override;
  void DrawRecords(uint32_t colour, uint32_t waitMs, const MessRecord* records, MessCallback callback,
                   intptr_t argument) override;
  void ProcessRecords(const MessRecord* records) override;
  uint32_t WaitClickIcon(int32_t kind, int32_t channel) override;
  void SetFlags(uint32_t styleFlags) override { m_context.styleFlags = styleFlags; }
  uint32_t GetFlags() override { return m_context.styleFlags; }
  ACT* MakeClickIcon(int32_t kind, int32_t channel) override;

  DxDraw::DxTextContext m_context;
  // A high surrogate waiting for its low half, carried over between lists; 0 when none.
  uint16_t m_heldSurrogate = 0;

 private:
  // Draws a character record's unit (joined with a held high surrogate), then its wait.
  void WriteUnit(uint16_t unit);
};

}  // namespace TextScript
