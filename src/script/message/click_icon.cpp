/*
 * Shows an animated icon by a message view and waits until a press, a held skip key or the end of
 * a sound stream closes it. MakeClickIcon creates the task and gives it its work, ClickIconProc
 * answers the task's messages, and Run steps through watching, holding and ending. WaitClickIcon
 * runs the task to its end, then asks it for the input bits to return.
 */
#include "script/message/click_icon.h"

#include "act/act.h"
#include "act/act_ptr.h"
#include "main/input_state.h"
#include "main/shell_globals.h"
#include "platform/clock.h"
#include "script/message/dx_mess_view2.h"
#include "script/message/task_run.h"
#include "sound/stream_channel.h"

namespace TextScript {
namespace {

// A cell from the row at y 16: Cell(64) covers x 64 to 80 and y 16 to 32.
constexpr SpriteCell Cell(int32_t x) { return SpriteCell{16, 16, 0, 0, RECT{x, 16, x + 16, 32}, 0}; }

// Four 16 x 16 frames of the system picture for each kind.
constexpr SpriteCell kIconCells[2][kClickIconCellCount] = {
    {Cell(0), Cell(16), Cell(32), Cell(48)},
    {Cell(64), Cell(80), Cell(96), Cell(112)},
};

constexpr uint32_t kEndPress = kInputLeftButton | kInputDecide | kInputCancel;

struct IconWork {
  int32_t frame = 0;
  DxDraw::DxSprite* sprite = nullptr;
  const SpriteCell* cells = nullptr;
  bool playing = false;
  int32_t channel = -1;
  uint32_t time = 0;
  uint32_t holdDelay = 0;
  uint32_t result = 0;
};

enum IconState : int32_t { kWatching = 0, kHolding = 1, kEnding = 2 };

bool ChannelStopped(int32_t channel) { return IsStreamPlaying(GetStreamChannelId(channel)) == 0; }

void Run(ACT* act, IconWork& work) {
  const uint32_t now = platform::TimeGetTime();
  switch (act->state) {
    case kWatching:
      // Unsigned subtraction keeps the interval right when the millisecond clock wraps to 0.
      if (now - work.time >= kClickIconFrameMs) {
        work.time = now;
        work.sprite->SetFrame(&work.cells[work.frame]);
        work.frame = (work.frame + 1) % kClickIconCellCount;
      }
      work.result = g_input.pressed;
      // Without a hold delay the skip bits are removed before the end test and never reach the
      // caller.
      if (work.holdDelay == 0) work.result &= ~kSkipHoldMask;
      // Tested before the presses, so a stream found stopped in the same frame as a press gives 0.
      if (work.playing && ChannelStopped(work.channel)) {
        work.result = 0;
        act->state = kEnding;
      } else if (work.result & kEndPress) {
        act->state = kEnding;
      } else if (work.holdDelay != 0 && (g_input.held & kSkipHoldMask)) {
        // The frame timer becomes the start of the hold; the animation stands still from here.
        work.time = now;
        act->state = kHolding;
      }
      break;
    case kHolding:
      if (now - work.time >= work.holdDelay) act->state = kEnding;
      break;
    case kEnding:
      if (work.playing) StopStreamChannel(work.channel);
      work.sprite->Hide();
      act->state = kActStateFinished;
      break;
    default:
      break;
  }
}

}  // namespace

int32_t ClickIconProc(ACT* act, int32_t message, intptr_t a, intptr_t b) {
  auto* work = reinterpret_cast<IconWork*>(act->work);
  switch (message) {
    case kActCreated:
      // No work until MakeClickIcon stores it; the messages below test for that.
      act->work = 0;
      act->state = kWatching;
      break;
    case kActRun:
      if (work) Run(act, *work);
      break;
    case kClickIconGetResult:
      if (a == 0 && work) *reinterpret_cast<uint32_t*>(b) = work->result;
      break;
    case kActKilled:
      if (work) {
        work->sprite->Destroy();
        delete work;
        act->work = 0;
      }
      break;
    default:
      break;
  }
  return 0;
}

ACT* DxMessView2::MakeClickIcon(int32_t kind, int32_t channel) {
  ACT* act = MakeACT(&ClickIconProc, reinterpret_cast<intptr_t>(this));
  auto* work = new IconWork;
  work->cells = kIconCells[kind == 1 ? 1 : 0];
  work->sprite = new DxDraw::DxSprite(g_systemImage, &work->cells[0], BlendFlagSourceAlpha);
  work->sprite->SetPosition(static_cast<int32_t>(m_position[0]) + GetWidth(),
                            static_cast<int32_t>(m_position[1]) + GetHeight());
  if (m_parent) m_parent->AddChild(work->sprite);
  work->holdDelay = m_holdDelay;
  work->channel = channel;
  // A stream already stopped by now leaves playing false, so it does not end the icon at once.
  if (channel != -1) work->playing = IsStreamPlaying(GetStreamChannelId(channel)) != 0;
  work->time = platform::TimeGetTime();
  act->work = reinterpret_cast<intptr_t>(work);
  return act;
}

uint32_t DxMessView2::WaitClickIcon(int32_t kind, int32_t channel) {
  ActPtr act(MakeClickIcon(kind, channel));
  RunTaskToEnd(act.get());
  uint32_t result = 0;
  // The work outlives the finished state and is freed at kActKilled, so the result can still be
  // read.
  SendACT(act.get(), kClickIconGetResult, 0, reinterpret_cast<intptr_t>(&result));
  return result;
}

}  // namespace TextScript
