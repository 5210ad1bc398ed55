/*
 * Drives the task table through its public functions and checks the exact order of the messages
 * that tasks get. Most tests make their tasks through the fixture, whose shared procedure writes
 * each message to a global log; a test acts, takes the log and compares it, so messages from the
 * setup have to be taken out first. A second global holds a callback that runs inside the run
 * message and lets a test change the table in the middle of a walk. The table is global as well,
 * so it is set up before each test and torn down after it.
 */
#include "act/act.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/exception.h"

namespace {

// Every message a task gets, as "name:message".
std::vector<std::string> g_log;
// What a task does when it runs: indexes into the fixture's records.
std::function<void(ACT*)> g_onRun;

// Message 0x8000 answers with twice its argument, so 21 comes back as 42 and shows that both the
// argument and the result pass through SendACT.
int32_t LoggingProc(ACT* act, int32_t message, intptr_t a, intptr_t) {
  g_log.push_back(std::string(1, static_cast<char>(act->param)) + ":" + std::to_string(message));
  if (message == kActRun && g_onRun) g_onRun(act);
  return message == 0x8000 ? static_cast<int32_t>(a) * 2 : 0;
}

class ActTest : public testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_onRun = nullptr;
    InitACT();
  }
  void TearDown() override {
    // The callback may hold references to locals of the test body, which are gone by now, so it is
    // dropped before the table is torn down.
    g_onRun = nullptr;
    TermACT();
  }
  // A negative level leaves the task unattached, so its log then holds no attach message.
  ACT* Make(char name, int32_t level = -1) {
    ACT* act = MakeACT(LoggingProc, name);
    if (level >= 0) AttachACT(level, act);
    return act;
  }
  // Leaves the log empty, so the next comparison sees only what came later.
  std::vector<std::string> TakeLog() { return std::exchange(g_log, {}); }
};

TEST_F(ActTest, TableHoldsOneHundredTwelveTasks) {
  std::vector<ACT*> made;
  // The level records that InitACT sets up do not count towards the 112.
  for (int i = 0; i < 112; ++i) made.push_back(MakeACT(nullptr, 0));
  try {
    MakeACT(nullptr, 0);
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(e.Source(), u"act");
    EXPECT_EQ(e.line, 224);
    EXPECT_EQ(e.Message(), u"MakeACT: Empty Memory!!");
    EXPECT_EQ(e.type, 0);
  }
  ACT* reused = made.back();
  DeleteACT(reused);
  EXPECT_EQ(MakeACT(nullptr, 0), reused);  // the freed record comes back first
}

TEST_F(ActTest, RunsInAttachOrderWithMessages) {
  ACT* a = Make('A', 5);
  Make('B', 5);
  ACT* c = Make('C', 5);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A:1", "A:4", "B:1", "B:4", "C:1", "C:4"}));
  // Without the run flag C gets neither 5 nor 6, but it stays in the level's list.
  c->flags &= ~kActFlagRun;
  RunACTLevels(5, 5);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A:5", "A:6", "B:5", "B:6"}));
  EXPECT_EQ(SendACT(c, 0x8000, 21, 0), 42);  // a paused task still gets messages
  // A level record has no procedure here, so the answer is 0.
  EXPECT_EQ(SendACT(g_actLevels[0], 0x8000, 21, 0), 0);
  (void)a;
}

TEST_F(ActTest, LevelsRunInOrderAndMinusOneMeansTheLast) {
  Make('P', 15);
  Make('M', 7);
  Make('E', 4);
  TakeLog();
  // P was made first but sits on level 15, so M on level 7 runs before it; E on level 4 lies below
  // the range.
  RunACTLevels(5, -1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"M:5", "M:6", "P:5", "P:6"}));
}

TEST_F(ActTest, KillingALevelKillsFromLastToFirst) {
  Make('A', 3);
  Make('B', 3);
  Make('C', 3);
  TakeLog();
  KillACT(g_actLevels[3]);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"C:2", "B:2", "A:2"}));
  EXPECT_EQ(g_actLevels[3]->lastChild, nullptr);
  // The three records are free again: 112 can be made.
  for (int i = 0; i < 112; ++i) MakeACT(nullptr, 0);
}

TEST_F(ActTest, KillTellsTheParentFirst) {
  struct Parent {
    static int32_t Proc(ACT*, int32_t message, intptr_t a, intptr_t) {
      if (message == kActChildRemoved) g_log.push_back("parent:3:" + std::string(1, char(reinterpret_cast<ACT*>(a)->param)));
      return 0;
    }
  };
  g_actLevels[2]->proc = Parent::Proc;
  ACT* a = Make('A', 2);
  TakeLog();
  DeleteACT(a);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"parent:3:A", "A:2"}));
  g_actLevels[2]->proc = nullptr;
}

TEST_F(ActTest, ATaskThatDeletesOthersDoesNotDerailTheWalk) {
  ACT* a = Make('A', 6);
  ACT* b = Make('B', 6);
  Make('C', 6);
  ACT* d = Make('D', 6);
  g_onRun = [&](ACT* self) {
    if (self == a) {
      DeleteACT(b);              // its successor
      DeleteACT(d);              // and another child of the level
      Make('E', 6);              // made and attached during the walk: runs next frame
    }
  };
  TakeLog();
  RunACTLevels(6, 6);
  // A's callback runs inside A:5, so the deletions and E's two messages come before A:6. The walk
  // then goes on with C, although B, the successor it had at the start, is gone.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A:5", "B:2", "D:2", "E:1", "E:4", "A:6", "C:5", "C:6"}));
  g_onRun = nullptr;
  RunACTLevels(6, 6);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A:5", "A:6", "C:5", "C:6", "E:5", "E:6"}));
}

TEST_F(ActTest, AttachChecksTheLevelAndMovesAnAttachedTask) {
  ACT* a = Make('A', 1);
  // Levels go from 0 to 15; a refused level leaves the task where it was.
  AttachACT(16, a);
  AttachACT(-1, a);
  EXPECT_EQ(a->parent, g_actLevels[1]);
  AttachACT(9, a);
  EXPECT_EQ(a->parent, g_actLevels[9]);
  EXPECT_EQ(g_actLevels[1]->lastChild, nullptr);
  EXPECT_EQ(g_actLevels[9]->lastChild, a);
  // The children form a ring, so an only child is its own successor.
  EXPECT_EQ(a->next, a);
}

TEST_F(ActTest, AnOwnerCanStepAnUnattachedTask) {
  ACT* a = Make('A');
  g_onRun = [](ACT* self) { self->state = kActStateFinished; };
  TakeLog();
  RunACT(a);
  // Finishing only sets the state: A:6 still follows, and the owner has to delete the task itself.
  EXPECT_EQ(a->state, kActStateFinished);
  EXPECT_EQ(DeleteACT(a), 0);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A:5", "A:6", "A:2"}));
}

}  // namespace
