/*
 * Puts the background and the text view together as children and offers the open and close
 * animations either as tasks or as blocking calls. The blocking calls own their task through
 * ActPtr while RunTaskToEnd steps it.
 */
#include "script/message/dx_mess_window.h"

#include "act/act.h"
#include "act/act_ptr.h"
#include "script/message/task_run.h"

namespace TextScript {
namespace {

constexpr int32_t kBackgroundLevel = 128;

}  // namespace

// The margins are taken off the text view's size: width 800 with left 20 and right 30 leaves 750,
// placed at x 20.
DxMessWindow::DxMessWindow(int32_t width, int32_t height, int32_t left, int32_t right, int32_t top, int32_t bottom,
                           int32_t antiAlias)
    : m_background(new DxDraw::DxSurfaceSprite32(width, height)),
      m_textView(new DxMessView2(width - left - right, height - top - bottom)) {
  m_background->m_blend.flags = BlendLevel;
  m_background->m_blend.level = kBackgroundLevel;
  m_background->Fill(nullptr, 0, 255);
  AddChild(m_background);
  m_textView->SetPosition(left, top);
  m_textView->SetCursor(0, 0);
  AddChild(m_textView);
  if (antiAlias) m_textView->SetFlags(m_textView->GetFlags() | DxDraw::kTextAntiAlias);
}

// The task keeps the bare window pointer as its param, so the window must outlive it.
ACT* DxMessWindow::BeginOpen() { return MakeACT(&MessWindowOpenProc, reinterpret_cast<intptr_t>(this)); }

ACT* DxMessWindow::BeginClose() { return MakeACT(&MessWindowCloseProc, reinterpret_cast<intptr_t>(this)); }

void DxMessWindow::Open() {
  ActPtr act(BeginOpen());
  RunTaskToEnd(act.get());
}

void DxMessWindow::Close() {
  ActPtr act(BeginClose());
  RunTaskToEnd(act.get());
}

}  // namespace TextScript
