/*
 * Shows the backlog as a screen with its own frame loop. The constructor turns g_backlog into
 * lines and voice rectangles, loads the faces and puts backdrop, text and scroll bar on the
 * screen; Run then turns input into changes of first_, the top line shown. Such a change only sets
 * redrawDue_, and the next pass of Run draws the page after its frame wait. The lines point into
 * g_backlog's entries, which must not change while the screen is open.
 */
#include "script/scr_gui/boxes/backlog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/screen/dx_screen.h"
#include "lib/combase/com_ptr.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/shell_globals.h"
#include "misc/assert_box.h"
#include "platform/cp932.h"
#include "script/scr_gui/boxes/backlog_table.h"
#include "script/scr_gui/boxes/box_parts.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/script_image.h"
#include "script/scr_gui/sound_request.h"
#include "script/scr_gui/title/config_document.h"
#include "sound/stream_channel.h"

namespace {

// 25 lines of 24 pixels fill the view's height of 600.
constexpr int32_t kPageLines = 25;
constexpr int32_t kFontSize = 24;
constexpr int32_t kBackdropLevel = 192;
constexpr SpriteCell kBarCell{32, 568, 0, 0, RECT{0, 240, 32, 808}, 0};
constexpr SpriteCell kThumbCell{24, 32, 0, 0, RECT{32, 240, 56, 272}, 0};
constexpr RECT kUpRect{688, 16, 720, 36};
constexpr RECT kDownRect{688, 564, 720, 584};
constexpr int32_t kThumbX = 692;
constexpr int32_t kThumbTop = 36;
// The track runs from 36 to 564, between the two end rectangles; less the thumb's height of 32
// that leaves 496.
constexpr int32_t kThumbTravel = 496;  // from the top to the bottom position
// Limit for a face's top: at 552 its 48 pixels just end at 600, while one at 576 would be cut off
// and is not shown.
constexpr int32_t kFacesHeight = 576;

// As the story plays a voice, but the piece still playing under that name plays on.
void ReplayVoice(const std::u16string& name) {
  // During skipping the voice is stopped instead of played.
  if (IsSkipping()) {
    StopStreamChannel(kVoiceChannel);
    return;
  }
  PlayBgmOrVoice(kVoiceChannel, name, 1);
}

class BacklogScreen {
 public:
  BacklogScreen();
  ~BacklogScreen() { StopStreamChannel(kVoiceChannel); }
  BacklogScreen(const BacklogScreen&) = delete;
  BacklogScreen& operator=(const BacklogScreen&) = delete;

  // Until the right button or cancel.
  void Run();

 private:
  int32_t LineCount() const { return static_cast<int32_t>(table_.lines.size()); }
  int32_t PageTop() const { return first_ * kBacklogLineHeight; }
  // The face's top lies on the page shown.
  bool Visible(const BacklogVoice& voice) const {
    // A face whose top has scrolled above the page goes as a whole, even if its lower half would
    // still fit.
    return voice.rect.top >= PageTop() && voice.rect.top < PageTop() + kFacesHeight;
  }
  void Redraw();
  void DrawFaces();
  void PlaceThumb(int32_t y);
  void Drag(int32_t pointerY);
  void ScrollBy(int32_t lines);
  void ClickAt(int32_t x, int32_t y);

  FontChangeWatch font_;
  BacklogTable table_;
  ComPtr<DxDraw::DxSurface> facePicture_;
  std::vector<BacklogFace> faces_;
  ViewPtr<DxDraw::DxSurfaceSprite32> backdrop_;
  ViewPtr<TextScript::DxMessView2> view_;
  ViewPtr<DxDraw::DxSprite> bar_;
  ViewPtr<DxDraw::DxSprite> thumb_;
  RECT thumbRect_{kThumbX, kThumbTop + kThumbTravel, kThumbX + 24, kThumbTop + kThumbTravel + 32};
  int32_t first_ = 0;
  // The largest first_. It stays 0 when all lines fit on one page; there is no thumb then, and
  // neither Drag nor ScrollBy is reached.
  int32_t lastFirst_ = 0;
  bool redrawDue_ = true;
  bool dragging_ = false;
  // How far below the thumb's top it was gripped; keeping this distance stops the thumb from
  // jumping to the pointer.
  int32_t grab_ = 0;
};

BacklogScreen::BacklogScreen() {
  if (g_backlog) table_ = BuildBacklogTable(*g_backlog);
  facePicture_.reset(LoadScriptImage(g_scriptArchive, u"title/backlogface", false));
  faces_ = ReadBacklogFaces(LoadConfigDocument().get(), *facePicture_);

  backdrop_.reset(new DxDraw::DxSurfaceSprite32(800, 600));
  backdrop_->Fill(nullptr, 0, 255);
  backdrop_->m_blend.flags = BlendLevel;
  backdrop_->m_blend.level = kBackdropLevel;
  g_screen->AddChild(backdrop_.get());
  view_ = MakeBoxTextView(576, 600, 124, 0, kFontSize, 0);
  view_->SetFlags(DxDraw::kTextAntiAlias | DxDraw::kTextMeasure);  // neither bold nor shadowed
  bar_.reset(new DxDraw::DxSprite(g_systemImage, &kBarCell, BlendFlagSourceAlpha));
  bar_->SetPosition(688, 16);
  g_screen->AddChild(bar_.get());
  if (LineCount() > kPageLines) {
    // Opens at the newest lines: of 60 lines, 35 to 59 are shown and first_ cannot go above 35.
    first_ = lastFirst_ = LineCount() - kPageLines;
    thumb_.reset(new DxDraw::DxSprite(g_systemImage, &kThumbCell, BlendFlagSourceAlpha));
    thumb_->SetPosition(thumbRect_.left, thumbRect_.top);
    g_screen->AddChild(thumb_.get());
  }
}

void BacklogScreen::Run() {
  for (;;) {
    WaitFrame();
    if (font_.Changed()) {
      ApplyBoxFont(*view_, kFontSize);
      redrawDue_ = true;
    }
    const int32_t x = g_input.mouseX;
    const int32_t y = g_input.mouseY;
    if (redrawDue_) Redraw();
    // A drag takes the whole pass, so clicks, scrolling and cancel wait until the button is
    // released.
    if (dragging_) {
      Drag(y);
      continue;
    }
    if (thumb_ && (g_input.repeat & kInputLeftButton) && RectHolds(thumbRect_, x, y)) {
      grab_ = y - thumbRect_.top;
      dragging_ = true;
      continue;
    }
    // A press on the bar's ends comes through here too; it hits no face and so stops the voice.
    if (g_input.pressed & kInputLeftButton) ClickAt(x, y);
    const bool leftPulse = (g_input.repeat & kInputLeftButton) != 0;
    if (first_ > 0 && ((g_input.repeat & kInputUp) || (leftPulse && RectHolds(kUpRect, x, y)) || g_input.wheel > 0))
      ScrollBy(-1);
    if (first_ + kPageLines < LineCount() &&
        ((g_input.repeat & kInputDown) || (leftPulse && RectHolds(kDownRect, x, y)) || g_input.wheel < 0))
      ScrollBy(1);
    if (g_input.pressed & (kInputRightButton | kInputCancel)) return;
  }
}

void BacklogScreen::Redraw() {
  redrawDue_ = false;
  view_->SetCursor(0, 0);
  view_->Clear(0);
  backdrop_->Fill(nullptr, 0, 255);
  const int32_t end = std::min(first_ + kPageLines, LineCount());
  for (int32_t i = first_; i < end; ++i) {
    // The table's lines carry no newline. Adding one moves the cursor on, so empty lines keep
    // their row and the text stays level with the faces.
    std::u16string line(table_.lines[static_cast<size_t>(i)]);
    line += u'\n';
    view_->PrintText(kBoxTextColour, 0, line, nullptr, 0);
  }
  DrawFaces();
  backdrop_->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
  view_->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
}

void BacklogScreen::DrawFaces() {
  BlendParams params{};
  params.flags = BlendFlagSourceAlpha;
  for (const BacklogVoice& voice : table_.voices) {
    if (!Visible(voice)) continue;
    // A name without a face entry is reported, while an entry whose cell lies outside the picture
    // is passed over silently.
    const BacklogFace* face = FindBacklogFace(faces_, voice.name);
    if (!face) {
      AssertBox("BackLog", "script/scr_gui", 3573, platform::Utf16ToCp932(u"ボイス番号が規定外です").c_str());
      continue;
    }
    if (face->drawn)
      backdrop_->BltCell(voice.rect.left, voice.rect.top - PageTop(), facePicture_.get(), &face->cell, nullptr, &params);
  }
}

void BacklogScreen::PlaceThumb(int32_t y) {
  MoveRectTo(&thumbRect_, kThumbX, y);
  thumb_->SetPosition(kThumbX, y);
}

void BacklogScreen::Drag(int32_t pointerY) {
  const int32_t y = std::clamp(pointerY - grab_, kThumbTop, kThumbTop + kThumbTravel);
  // With lastFirst_ 35 and y 284 this is 248 * 35 / 496 = 17. The product is taken in 64 bits so
  // that a long backlog cannot overflow it.
  const int32_t first = static_cast<int32_t>(int64_t{y - kThumbTop} * lastFirst_ / kThumbTravel);
  if (first != first_) {
    first_ = first;
    redrawDue_ = true;
  }
  // The thumb follows the pointer by pixels, even while the top line stays the same.
  PlaceThumb(y);
  // The release is looked at last, so the position at which the button came up still counts.
  if (!(g_input.held & kInputLeftButton)) dragging_ = false;
}

// The caller checks the range first. The thumb is placed by the reverse of Drag's sum: first_ 17
// of 35 gives 17 * 496 / 35 + 36 = 276.
void BacklogScreen::ScrollBy(int32_t lines) {
  first_ += lines;
  redrawDue_ = true;
  PlaceThumb(static_cast<int32_t>(int64_t{first_} * kThumbTravel / lastFirst_) + kThumbTop);
}

void BacklogScreen::ClickAt(int32_t x, int32_t y) {
  // Uses the same test as the drawing, so faces off the page cannot be hit. The rectangles lie on
  // the whole text and are moved up by PageTop to meet the pointer. A voice without a picture can
  // still be clicked.
  for (const BacklogVoice& voice : table_.voices)
    if (Visible(voice) && RectHolds(OffsetRect(voice.rect, 0, -PageTop()), x, y)) return ReplayVoice(voice.name);
  StopStreamChannel(kVoiceChannel);
}

}  // namespace

void BackLog() {
  {
    // The block ends the screen's life, and with it the voice, before the last frame wait.
    BacklogScreen screen;
    screen.Run();
  }
  WaitFrame();
}
