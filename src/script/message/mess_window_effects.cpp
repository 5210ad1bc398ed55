// The open and close tasks of a message window: at once, a fade of the background's level, or a
// wipe that widens the background from its centre line (or narrows it back). The text view is
// hidden while an animation runs.
#include <algorithm>

#include "act/act.h"
#include "script/message/dx_mess_window.h"

namespace TextScript {
namespace {

struct EffectWork {
  int32_t counter = 0;
  int32_t level = 0;  // the fade's target (open) or the level to restore (close)
  SpriteCell cell{};
  POINT position{};
  SpriteCell savedCell{};
  POINT savedPosition{};
};

DxMessWindow* WindowOf(ACT* act) { return reinterpret_cast<DxMessWindow*>(act->param); }
EffectWork* WorkOf(ACT* act) { return reinterpret_cast<EffectWork*>(act->work); }

bool IsWipe(int32_t effect) { return effect == kMessEffectWipeHorizontal || effect == kMessEffectWipeVertical; }

// How far each edge of a cell of that size moves to leave its centre: 1 pixel for an odd size, 2
// for an even one.
int32_t CentreDistance(int32_t size) { return std::max(0, size % 2 ? size / 2 : size / 2 - 1); }

// Moves both edges of the cell along the wipe's axis inward by n (outward for a negative n), and
// the position with the near edge, so the cell's centre stays in place.
void Narrow(EffectWork& work, bool vertical, int32_t n) {
  RECT& source = work.cell.source;
  int32_t& low = vertical ? source.top : source.left;
  int32_t& high = vertical ? source.bottom : source.right;
  low += n;
  high -= n;
  (vertical ? work.cell.height : work.cell.width) = static_cast<uint16_t>(high - low);
  (vertical ? work.position.y : work.position.x) += n;
}

int32_t CellSize(const EffectWork& work, bool vertical) {
  const RECT& source = work.cell.source;
  return vertical ? source.bottom - source.top : source.right - source.left;
}

void Present(DxDraw::DxSurfaceSprite32* background, const SpriteCell& cell, POINT position) {
  background->SetFrame(&cell);
  background->SetPosition(position.x, position.y);
}

// The background's cell and position as they stand now, into the work record.
EffectWork* StartWork(ACT* act) {
  auto* work = new EffectWork;
  DxDraw::DxSurfaceSprite32* background = WindowOf(act)->m_background;
  background->GetFrame(&work->cell);
  work->position = POINT{static_cast<int32_t>(background->m_position[0]), static_cast<int32_t>(background->m_position[1])};
  work->savedCell = work->cell;
  work->savedPosition = work->position;
  work->level = background->m_blend.level;
  act->work = reinterpret_cast<intptr_t>(work);
  return work;
}

void Finish(ACT* act) { act->state = kActStateFinished; }

void BeginOpening(ACT* act) {
  DxMessWindow* window = WindowOf(act);
  if (window->IsShown()) return Finish(act);
  if (window->m_effect != kMessEffectFade && !IsWipe(window->m_effect)) {
    window->Show();
    window->m_textView->Show();
    return Finish(act);
  }
  window->m_textView->Hide();
  EffectWork* work = StartWork(act);
  if (IsWipe(window->m_effect)) {
    const bool vertical = window->m_effect == kMessEffectWipeVertical;
    work->counter = CentreDistance(CellSize(*work, vertical));
    Narrow(*work, vertical, work->counter);
  }
}

void RunOpening(ACT* act) {
  DxMessWindow* window = WindowOf(act);
  EffectWork& work = *WorkOf(act);
  DxDraw::DxSurfaceSprite32* background = window->m_background;
  bool done = false;
  if (window->m_effect == kMessEffectFade) {
    window->Show();
    background->m_blend.level = std::min(work.counter, work.level);
    background->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
    done = work.counter >= work.level;
    work.counter += kMessFadeStep;
  } else {
    const bool vertical = window->m_effect == kMessEffectWipeVertical;
    Present(background, work.cell, work.position);
    window->Show();
    done = work.counter == 0;
    const int32_t step = std::min(kMessWipeStep, work.counter);
    Narrow(work, vertical, -step);
    work.counter -= step;
  }
  if (done) {
    window->m_textView->Show();
    Finish(act);
  }
}

void BeginClosing(ACT* act) {
  DxMessWindow* window = WindowOf(act);
  if (!window->IsShown()) return Finish(act);
  if (window->m_effect != kMessEffectFade && !IsWipe(window->m_effect)) {
    window->Hide();
    return Finish(act);
  }
  window->m_textView->Hide();
  EffectWork* work = StartWork(act);
  work->counter = IsWipe(window->m_effect)
                      ? CentreDistance(CellSize(*work, window->m_effect == kMessEffectWipeVertical))
                      : work->level;
}

void RunClosing(ACT* act) {
  DxMessWindow* window = WindowOf(act);
  EffectWork& work = *WorkOf(act);
  DxDraw::DxSurfaceSprite32* background = window->m_background;
  if (window->m_effect == kMessEffectFade) {
    background->m_blend.level = std::max(0, work.counter);
    background->AddRedrawFlags(DxDraw::kRedrawShownOrReplaced);
    if (background->m_blend.level != 0) {
      work.counter -= kMessFadeStep;
      return;
    }
    window->Hide();
    window->m_textView->Show();
    background->m_blend.level = work.level;
  } else {
    const bool vertical = window->m_effect == kMessEffectWipeVertical;
    Present(background, work.cell, work.position);
    if (work.counter != 0) {
      const int32_t step = std::min(kMessWipeStep, work.counter);
      Narrow(work, vertical, step);
      work.counter -= step;
      return;
    }
    window->m_textView->Show();
    window->Hide();
    Present(background, work.savedCell, work.savedPosition);
  }
  Finish(act);
}

// The messages both tasks share: the work record goes with the task.
int32_t EffectProc(ACT* act, int32_t message, void (*begin)(ACT*), void (*run)(ACT*)) {
  switch (message) {
    case kActCreated:
      act->state = 0;
      begin(act);
      break;
    case kActRun:
      if (act->state != kActStateFinished && act->work) run(act);
      break;
    case kActKilled:
      delete WorkOf(act);
      act->work = 0;
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

int32_t MessWindowOpenProc(ACT* act, int32_t message, intptr_t, intptr_t) {
  return EffectProc(act, message, &BeginOpening, &RunOpening);
}

int32_t MessWindowCloseProc(ACT* act, int32_t message, intptr_t, intptr_t) {
  return EffectProc(act, message, &BeginClosing, &RunClosing);
}

}  // namespace TextScript
