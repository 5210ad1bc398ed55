#include "misc/input_wait.h"

#include <gtest/gtest.h>

#include <vector>

#include "misc/timer.h"
#include "support/game_window.h"

namespace testing_support {
namespace {

constexpr uint32_t kEnter = 28;
constexpr uint32_t kRightShift = 54;

// Keys go down and up at given frames of the waits; every frame moves the clock by a tick.
class InputWaitTest : public GameWindowTest {
 protected:
  struct KeyEvent {
    int frame;
    uint32_t key;
    bool down;
  };
  void SetUp() override {
    GameWindowTest::SetUp();
    OnEachFrame([this] {
      clock.AdvanceMicroseconds(kTickMicros);
      ++frame;
      for (const KeyEvent& e : events_) {
        if (e.frame != frame) continue;
        if (e.down)
          PressKey(app.m_hwnd, e.key);
        else
          ReleaseKey(app.m_hwnd, e.key);
      }
    });
  }
  void Schedule(std::vector<KeyEvent> events) {
    events_ = std::move(events);
    frame = 0;
  }
  // The frames a wait ran: the task counts one per frame step.
  int frame = 0;

 private:
  std::vector<KeyEvent> events_;
};

TEST_F(InputWaitTest, WithoutLimitAPressEndsItAndFlag1WaitsForTheRelease) {
  Schedule({{3, kEnter, true}, {6, kEnter, false}});
  EXPECT_EQ(WaitInput(0, 0) & kInputDecide, kInputDecide);
  EXPECT_EQ(frame, 4);  // pressed during frame 3, seen by the poll of frame 4
  Schedule({{1, kEnter, false}, {3, kEnter, true}, {6, kEnter, false}});
  EXPECT_EQ(WaitInput(0, kWaitOnPress) & kInputDecide, kInputDecide);
  EXPECT_EQ(frame, 7);
  EXPECT_EQ(g_input.pressed & kInputDecide, kInputDecide);  // every press of the wait
}

TEST_F(InputWaitTest, Flag2EndsOnlyWhileASkipKeyIsHeld) {
  Schedule({{2, kEnter, true}, {3, kEnter, false}, {5, kRightShift, true}});
  EXPECT_EQ(WaitInput(0, kWaitOnHold) & kInputRightShift, kInputRightShift);
  EXPECT_EQ(frame, 6);
  EXPECT_EQ(g_input.pressed & kInputDecide, kInputDecide);
}

TEST_F(InputWaitTest, ALimitedWaitRunsItsFramesAndReturns0) {
  Schedule({{2, kEnter, true}});
  EXPECT_EQ(WaitInput(5, 0), 0u);
  EXPECT_EQ(frame, 5);
  Schedule({});
  EXPECT_EQ(WaitInputTime(100, kWaitOnPress), 0u);
  EXPECT_EQ(frame, 6);  // 100 ms on ticks of 16.667 ms
}

TEST_F(InputWaitTest, WaitClickWaitsForTheClickAndThenForEverythingUp) {
  Schedule({{2, kRightShift, true}, {3, kEnter, true}, {5, kEnter, false}, {8, kRightShift, false}});
  EXPECT_EQ(WaitClick() & kInputDecide, kInputDecide);
  EXPECT_EQ(frame, 9);
  EXPECT_EQ(g_input.held, 0u);
}

TEST(TimerTest, ElapsedCountsAcrossTheWrapOfTheClock) {
  platform::VirtualClock clock;
  platform::ScopedClock scoped(clock);
  clock.AdvanceMicroseconds((int64_t{0xFFFFFFFF} - 5) * 1000);
  Timer timer;
  timer.Start();
  clock.Advance(9);
  EXPECT_FALSE(timer.Elapsed(10));
  clock.Advance(1);
  EXPECT_TRUE(timer.Elapsed(10));
}

}  // namespace
}  // namespace testing_support
