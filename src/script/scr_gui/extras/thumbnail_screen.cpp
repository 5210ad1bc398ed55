/*
 * Runs a paged screen of thumbnails for the ThumbnailKind it is given. RunThumbnailScreen loads
 * the document, makes sure there is a page and starts Pages::Run, which builds a page, waits in
 * the menu loop and then turns the page, calls the kind's choose or returns. Build drops the
 * sprites and surfaces of the old page and makes new ones. The button at kFirstEntry + n belongs
 * to entry n, so buttons_ and entries_ must be filled in the same order.
 */
#include "script/scr_gui/extras/thumbnail_screen.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "dxdraw/screen/dx_screen.h"
#include "lib/combase/com_ptr.h"
#include "lib/debug.h"
#include "lib/xml_node.h"
#include "main/shell_globals.h"
#include "platform/format.h"
#include "script/scr_gui/extras/thumbnail_layout.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/script_image.h"
#include "script/scr_gui/sound_request.h"
#include "script/scr_gui/title/config_document.h"
#include "script/scr_gui/title/menu_loop.h"

namespace {

// Hit rectangles and buttons in this order, then one an entry.
enum : int32_t { kExit = 0, kPrev = 1, kNext = 2, kFirstEntry = 3 };

struct Entry {
  const XML::Node* node;
  bool unlocked;
};

class Pages final : public ThumbnailScreen {
 public:
  Pages(const ThumbnailKind& kind, const XML::Node& element) : kind_(kind), layout_(ReadThumbnailLayout(element)) {
    // Counted over all pages, because they share one strip, whose locked cell comes after the rows
    // of the entries.
    for (const XML::Node* page : layout_.pages) entryCount_ += static_cast<int64_t>(page->ChildCount());
  }

  void Run() {
    int32_t page = 0;
    Build(page);
    for (;;) {
      const int32_t chosen = RunMenuLoop(buttons_, true);
      if (chosen == kExit || chosen == kMenuBack) return;
      if (chosen == kPrev) {
        // The range is checked here too, as Build only hides the button's sprite on the first and
        // last page.
        if (page > 0) Build(--page);
      } else if (chosen == kNext) {
        if (page < PageCount() - 1) Build(++page);
      } else if (const Entry entry = entries_[static_cast<size_t>(chosen - kFirstEntry)]; entry.unlocked) {
        // The handler may hide the page and change what is unlocked, so the page is built anew and
        // its locks are tested again.
        kind_.choose(*this, *entry.node);
        Build(page);
      }
    }
  }

  void HidePage() override {
    pageSprite_->Hide();
    ShowButtons(buttons_, false);
  }

 private:
  int32_t PageCount() const { return static_cast<int32_t>(layout_.pages.size()); }

  void Release() {
    // The sprites go before the surfaces they were made from.
    buttons_.clear();
    entries_.clear();
    pageSprite_.reset();
    strip_.reset();
    picture_.reset();
  }

  void Build(int32_t page) {
    Release();
    // Asked for at each build, so the page's music returns after a choice that changed it.
    if (kind_.pageMusic) PlayBgmOrVoice(kMusicChannel, *kind_.pageMusic, 0);
    int64_t firstIndex = 0;
    // Strip rows run on from page to page: after pages of 12 and 8 entries, the third page begins
    // at row 20.
    for (int32_t p = 0; p < page; ++p)
      firstIndex += static_cast<int64_t>(layout_.pages[static_cast<size_t>(p)]->ChildCount());
    picture_.reset(LoadScriptImage(g_scriptArchive, platform::Format(kind_.pageFormat, page + 1), false));
    pageSprite_.reset(new DxDraw::DxSprite(picture_.get(), nullptr, BlendCopy));
    g_screen->AddChild(pageSprite_.get());
    strip_.reset(LoadScriptImage(g_scriptArchive, kind_.strip, false));

    // The thumbnails go on the screen before the buttons, and after them in the hit order.
    std::vector<MenuButton> thumbnails;
    // The row after the last entry: with 20 entries and a pitch of 105 it starts at y = 2100.
    const std::optional<SpriteCell> locked = StripCell(0, entryCount_);
    int64_t index = firstIndex;
    for (const XML::Node* node : layout_.pages[static_cast<size_t>(page)]->FindChildren(u"cg")) {
      // MakeThumbnail may clear this, so the entry is stored after that call.
      bool unlocked = IsUnlocked(*node);
      thumbnails.push_back(MakeThumbnail(*node, unlocked, index++, locked));
      entries_.push_back({node, unlocked});
    }
    buttons_.push_back(MakeButton(layout_.exit, u"exit"));
    buttons_.push_back(MakeButton(layout_.prev, u"prev"));
    buttons_.push_back(MakeButton(layout_.next, u"next"));
    if (page == 0) buttons_[kPrev].sprite->Hide();
    if (page == PageCount() - 1) buttons_[kNext].sprite->Hide();
    for (MenuButton& thumbnail : thumbnails) buttons_.push_back(std::move(thumbnail));
  }

  bool IsUnlocked(const XML::Node& node) const {
    // An entry without a flag stays locked.
    const std::u16string* flag = ConfigAttribute(&node, u"flag");
    return flag && kind_.unlocked(*flag);
  }

  std::optional<SpriteCell> StripCell(int64_t column, int64_t index) const {
    return CellInside(*strip_, column, index * layout_.pitchY, layout_.width, layout_.height);
  }

  // Drawn as locked (and then not to be chosen) when its own row is missing from the strip, and
  // not at all when the locked row is missing too or its place is off the screen.
  MenuButton MakeThumbnail(const XML::Node& node, bool& unlocked, int64_t index,
                           const std::optional<SpriteCell>& locked) {
    std::array<int32_t, 2> pos{};
    const bool placed = ScanConfigNumbers(&node, u"pos", pos) == pos.size();
    const RECT rect = placed ? RectOnScreen(pos[0], pos[1], layout_.width, layout_.height) : RECT{};
    std::optional<SpriteCell> normal = unlocked ? StripCell(0, index) : locked;
    std::optional<SpriteCell> hover = unlocked ? StripCell(layout_.pitchX, index) : std::nullopt;
    if (unlocked && !normal) {
      DebugPrintf(u"config.xml: thumbnail %d lies outside %s\n", static_cast<int32_t>(index), kind_.strip);
      unlocked = false;
      normal = locked;
      hover.reset();
    }
    const bool drawn = normal && !IsRectEmpty(rect);
    if (!drawn) DebugPrintf(u"config.xml: thumbnail %d is left out\n", static_cast<int32_t>(index));
    // A thumbnail that is left out still becomes a button, with empty cells where it has none, so
    // the entries after it keep their numbers.
    MenuButton thumbnail =
        MakeMenuButton(strip_.get(), normal.value_or(SpriteCell{}), hover.value_or(SpriteCell{}), rect, BlendCopy);
    thumbnail.hovers = drawn && hover.has_value();
    if (!drawn) thumbnail.sprite->Hide();
    return thumbnail;
  }

  MenuButton MakeButton(const AlbumButton& place, std::u16string_view name) {
    // The places on the screen are the same for all pages, but the cells are cut from the current
    // page's picture.
    const std::optional<SpriteCell> normal = CellInside(*picture_, place.normalX, place.normalY, place.width, place.height);
    const std::optional<SpriteCell> hover = CellInside(*picture_, place.hoverX, place.hoverY, place.width, place.height);
    const RECT rect = RectOnScreen(place.x, place.y, place.width, place.height);
    MenuButton button =
        MakeMenuButton(picture_.get(), normal.value_or(SpriteCell{}), hover.value_or(SpriteCell{}), rect, BlendCopy);
    button.hovers = normal && hover;
    if (!normal || IsRectEmpty(rect)) {
      DebugPrintf(u"config.xml: the %s button is not drawn\n", name);
      button.sprite->Hide();
    }
    return button;
  }

  // Held by reference, so the kind must outlive the screen.
  const ThumbnailKind& kind_;
  ThumbnailLayout layout_;
  int64_t entryCount_ = 0;
  ComPtr<DxDraw::DxSurface> picture_;
  ComPtr<DxDraw::DxSurface> strip_;
  ViewPtr<DxDraw::DxSprite> pageSprite_;
  std::vector<MenuButton> buttons_;
  std::vector<Entry> entries_;
};

}  // namespace

void RunThumbnailScreen(const ThumbnailKind& kind) {
  // Kept until the screen closes, as the layout and the entries point into the document.
  const std::unique_ptr<XML::Node> config = LoadConfigDocument();
  const XML::Node* element = ConfigChild(config.get(), kind.element);
  // Past this test there is at least one page, which the first Build relies on.
  if (!ConfigChild(element, u"page")) {
    DebugPrintf(u"config.xml: no %s element with a page\n", kind.element);
    return;
  }
  if (kind.openingMusic) PlayBgmOrVoice(kMusicChannel, *kind.openingMusic, 0);
  Pages pages(kind, *element);
  pages.Run();
}
