// SEL: a menu of the consecutive SEL statements' texts over the picture, chosen by a left click.
#include <array>
#include <string>

#include "dxdraw/dxdraw/dx_text_context.h"
#include "dxdraw/kernels/blend_params.h"
#include "dxdraw/screen/dx_sprite.h"
#include "dxdraw/view/hover_selector.h"
#include "dxdraw/view/view_ptr.h"
#include "lib/debug.h"
#include "lib/utf16.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "script/message/dx_mess_view2.h"
#include "script/message/message_window.h"
#include "script/scr_gui/choices/choice_commands.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/screen/screen_fades.h"
#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/story/debug_jump.h"
#include "script/scr_gui/story/message_window_steps.h"
#include "script/scr_gui/story/save_menu_items.h"
#include "script/script_error.h"
#include "script/statement_kind.h"

namespace {

// Also the size of kCellHeights and of the rectangles in Hover. The third item ends at 2 * 42 + 32
// = 116, within the text view's 126.
constexpr int32_t kMaxItems = 3;
constexpr int32_t kMenuX = 108;
constexpr int32_t kMenuY = 148;
constexpr int32_t kTextX = 40;
constexpr int32_t kTextY = 152;
constexpr int32_t kTextWidth = 720;
constexpr int32_t kTextHeight = 126;
constexpr int32_t kFontSize = 32;
// Two pixels more than kHitHeight, so the hit areas of neighbouring items do not touch.
constexpr int32_t kItemPitch = 42;
constexpr int32_t kItemHeight = 32;
constexpr int32_t kHitHeight = 40;
// A short item is hit over this fixed span; one as wide as it or wider over its own width.
constexpr int32_t kHitLeft = 192;
constexpr int32_t kHitRight = 608;
constexpr int32_t kHitSpan = kHitRight - kHitLeft;
constexpr int32_t kBackgroundLevel = 128;
constexpr uint32_t kWhite = 0xFFFFFF;
// Pixel order 0x00RRGGBB, as PrintText takes it: the item under the pointer shows blue.
constexpr uint32_t kHoverColour = 0x0000FF;
// The cells of the system picture for one, two and three items.
constexpr int32_t kCellHeights[kMaxItems] = {40, 82, 124};

// One line of the menu. The node belongs to the script group and is not owned here; x and y are in
// the text view, hit is on the screen.
struct Item {
  const ScriptStateNode_App* node;
  std::u16string text;
  int32_t x;
  int32_t y;
  int32_t width;
  RECT hit;
};

// Takes 1 to 3 items; the count less one is the index into the heights, so an empty menu must not
// get here.
SpriteCell BackgroundCell(int32_t items) {
  const int32_t height = kCellHeights[items - 1];
  return SpriteCell{584, static_cast<uint16_t>(height), 0, 0, RECT{72, 240, 656, 240 + height}, 0};
}

// Lays out the item in row index. A width of 160 gives x 280 and the fixed span 192 to 608; a
// width of 480 gives x 120 and a span of its own, 160 to 640. Row 1 has y 42 and is hit from 190
// to 230.
Item MakeItem(const ScriptStateNode_App* node, int32_t index) {
  Item item{node, std::u16string(node->ArgText(1)), 0, kItemPitch * index, 0, {}};
  // A column is 16 pixels, half the font size.
  item.width = static_cast<int16_t>(GetTextWidth(item.text.c_str()) * 16);
  item.x = (kTextWidth - item.width) / 2;
  // Based on kMenuY, not kTextY: the hit area begins 4 pixels above the text and ends 4 below it.
  const int32_t top = kMenuY + item.y;
  item.hit = item.width < kHitSpan ? RECT{kHitLeft, top, kHitRight, top + kHitHeight}
                                   : RECT{item.x + kTextX, top, item.x + kTextX + item.width, top + kHitHeight};
  return item;
}

// The SEL statements of one menu; those past the third are left out.
std::vector<Item> MenuItems(const ScriptStateNode_App& first) {
  std::vector<Item> items;
  // The first statement of another kind ends the menu. The one passed in must itself be a SEL, or
  // the list stays empty.
  for (const ScriptStateNode_App* node = &first; node && node->kind == TextScript::kKindSel; node = node->NextApp()) {
    if (static_cast<int32_t>(items.size()) == kMaxItems) {
      DebugPrintf(u"%s(%d): SEL: only three items are shown\n", first.Group()->file, static_cast<int32_t>(node->line));
      // Goes on instead of stopping, so that each surplus statement is reported with its own line.
      continue;
    }
    items.push_back(MakeItem(node, static_cast<int32_t>(items.size())));
  }
  return items;
}

// Owns the menu's two views and the hover state. The constructor needs one to three items and
// writes them in white; Run then steps frames and recolours the item the pointer enters or leaves
// until one is clicked.
class ChoiceMenu {
 public:
  explicit ChoiceMenu(std::vector<Item> items) : items_(std::move(items)) {
    const SpriteCell cell = BackgroundCell(static_cast<int32_t>(items_.size()));
    background_->SetFrame(&cell);
    background_->m_blend.flags = BlendFlagSourceAlpha | BlendLevel;
    background_->m_blend.level = kBackgroundLevel;
    background_->SetPosition(kMenuX, kMenuY);
    g_layerGroups[kWindowLayer]->AddChild(background_.get());
    text_->SetPosition(kTextX, kTextY);
    text_->SetFont(kFontSize, 0, g_settings.FontName);
    text_->SetFlags(text_->GetFlags() | DxDraw::kTextAntiAlias);
    g_layerGroups[kWindowLayer]->AddChild(text_.get());
    for (const Item& item : items_) Write(item, kWhite);
    hover_.Reset();
  }

  // The chosen statement.
  const ScriptStateNode_App& Run() {
    for (;;) {
      WaitFrame();
      // Done before Hover, which can then colour the item under the pointer again in the same
      // frame.
      if (g_settingsChanged & kChangedFont) RedoFont();
      Hover();
      if (hovered_ >= 0 && (g_input.pressed & kInputLeftButton)) break;
    }
    // The message window takes the new font at its next line too.
    if (fontRedone_) g_settingsChanged |= kChangedFont;
    // Refers to the group's statement, not to the Item, so the result outlives the menu.
    return *items_[hovered_].node;
  }

 private:
  void Write(const Item& item, uint32_t colour) {
    text_->SetCursor(item.x, item.y);
    text_->PrintText(colour, 0, item.text, nullptr, 0);
  }
  void Rewrite(int32_t index, uint32_t colour) {
    const Item& item = items_[index];
    const RECT box{item.x, item.y, item.x + item.width, item.y + kItemHeight};
    // The old colour is wiped before the text is written again.
    text_->Fill(&box, 0, 0);
    Write(item, colour);
  }
  void RedoFont() {
    text_->SetFont(kFontSize, 0, g_settings.FontName);
    // Left set, the bit would have the whole menu redrawn in each frame; Run sets it again on
    // leaving.
    g_settingsChanged &= ~kChangedFont;
    text_->Fill(nullptr, 0, 0);
    fontRedone_ = true;
    for (const Item& item : items_) Write(item, kWhite);
    // All items are white now. Forgetting the hovered one makes Hover see it as newly entered and
    // colour it again.
    hovered_ = -1;
  }
  void Hover() {
    // Has room for the most items; only the first items_.size() entries are filled and passed on.
    std::array<RECT, kMaxItems> hits{};
    for (size_t i = 0; i < items_.size(); ++i) hits[i] = items_[i].hit;
    const int32_t hit =
        hover_.Update(hits.data(), static_cast<int32_t>(items_.size()), g_input.mouseX, g_input.mouseY, nullptr);
    if (hit == hovered_) return;
    if (hovered_ >= 0) Rewrite(hovered_, kWhite);
    if (hit >= 0) Rewrite(hit, kHoverColour);
    hovered_ = hit;
  }

  std::vector<Item> items_;
  ViewPtr<DxDraw::DxSprite> background_{new DxDraw::DxSprite(g_systemImage, nullptr, 0)};
  ViewPtr<TextScript::DxMessView2> text_{new TextScript::DxMessView2(kTextWidth, kTextHeight)};
  HoverSelector hover_;
  int32_t hovered_ = -1;
  bool fontRedone_ = false;
};

}  // namespace

// Runs the menu that starts at node and returns the statement the story goes on at. Skip or auto
// mode is ended, the message window shown and the pending picture brought up before the menu
// opens, so that the player chooses over the finished scene.
TextScript::ScriptStateNode* ExecuteChoiceMenu(ScriptStateNode_App& node) {
  EndSkipOrAutoForChoice();
  g_messageWindow->Show();
  ShowPendingPicture();
  const ScriptStateNode_App* chosen = nullptr;
  {
    // The block takes the menu down before any jump is worked out. saving is declared first and so
    // goes last, after the menu's views.
    SaveMenuItemsEnabled saving;
    ChoiceMenu menu(MenuItems(node));
    chosen = &menu.Run();
  }
  // A pending debug jump goes before the chosen label.
  if (TextScript::ScriptStateNode* jump = TakePendingDebugJump(node, nullptr)) return jump;
  try {
    return node.Group()->JumpTarget(chosen->ArgText(0));
  } catch (TextScript::ScriptError2& error) {
    // The label stands in the chosen statement, which may lie below node, so the error is given
    // that line. It was caught by reference, and the plain throw passes on the changed object.
    error.line = chosen->line;
    throw;
  }
}
