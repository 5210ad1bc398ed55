/*
 * Exercises the view tree with probe views and groups that write attach, update and delete events
 * to a log. A fixture supplies the log and a root group; the tests hang probes under the root,
 * drive the tree with calls such as Update, Dispatch or Destroy, and then compare the log, the
 * sibling links or the focus with what they expect. Events are compared as whole sequences, so a
 * test that cares only about a later step clears the log first.
 */
#include "dxdraw/view/view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/assertion.h"

namespace {

// Records what happens to it; deletion is written to a log shared by the test.
class ProbeView : public ssView {
 public:
  ProbeView(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  ~ProbeView() override { log_->push_back("delete " + name_); }
  // Counts calls that reach the virtual function and still forwards them, so the flags really
  // change and IsShown stays meaningful.
  void SetFlags(uint16_t mask, bool on) override {
    ++setFlagsCalls;
    ssView::SetFlags(mask, on);
  }
  // 0x7000 is answered here and never reaches the base, which lets a test choose the reply;
  // VM_ATTACHED is logged and still passed on.
  intptr_t OnMessage(uint32_t message, ViewParam p1, ViewParam p2) override {
    if (message == VM_ATTACHED) log_->push_back("attached " + name_);
    if (message == 0x7000) return answer;
    return ssView::OnMessage(message, p1, p2);
  }
  // The line is logged before the callback runs, so whatever the callback causes, such as a
  // deletion, follows it in the log.
  void Update() override {
    log_->push_back("update " + name_);
    if (onUpdate) onUpdate();
  }

  int setFlagsCalls = 0;
  intptr_t answer = 1;
  std::function<void()> onUpdate;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

// This destructor body runs before ~ssGroup, so children deleted only by the base destructor would
// be logged after their group. The order in the log therefore shows when the children went.
class ProbeGroup : public ssGroup {
 public:
  ProbeGroup(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  ~ProbeGroup() override { log_->push_back("delete " + name_); }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class ViewTreeTest : public testing::Test {
 protected:
  // The probe starts without a parent; the test has to attach, Destroy or delete it.
  ProbeView* View(const std::string& name) { return new ProbeView(name, &log); }
  // Declared before root and so destroyed after it: a probe deleted while root is torn down can
  // still write here.
  std::vector<std::string> log;
  ssGroup root;
};

TEST_F(ViewTreeTest, ChildrenFormACircleInTheirOrder) {
  ProbeView* a = View("a");
  ProbeView* b = View("b");
  ProbeView* c = View("c");
  for (ssView* v : {static_cast<ssView*>(a), static_cast<ssView*>(b), static_cast<ssView*>(c)}) root.AddChild(v);
  EXPECT_EQ(root.GetFirstChild(), a);
  EXPECT_EQ(root.m_lastChild, c);
  // The last child links back to the first, so m_lastChild alone reaches both ends. GetNextSibling
  // hides the wrap and gives null at the end.
  EXPECT_EQ(c->m_next, a);
  EXPECT_EQ(a->GetNextSibling(), b);
  EXPECT_EQ(c->GetNextSibling(), nullptr);
  EXPECT_EQ(a->GetPrevSibling(), nullptr);
  EXPECT_EQ(c->GetPrevSibling(), b);
  EXPECT_EQ(log, (std::vector<std::string>{"attached a", "attached b", "attached c"}));

  // Taking out the last child must move m_lastChild and also close the circle again from b to a.
  root.RemoveChild(c);
  EXPECT_EQ(root.m_lastChild, b);
  EXPECT_EQ(b->m_next, a);
  root.RemoveChild(c);  // no longer a child: nothing changes
  EXPECT_EQ(root.m_lastChild, b);
  root.RemoveChild(a);
  root.RemoveChild(b);
  EXPECT_EQ(root.GetFirstChild(), nullptr);
  // RemoveChild unlinks without deleting, so the views are still the test's to free.
  for (ProbeView* v : {a, b, c}) delete v;
}

TEST_F(ViewTreeTest, ShowAndHideCallSetFlagsOnlyOnAChange) {
  ProbeView* v = View("v");
  // A new view is already shown, so this changes nothing and the count stays 0.
  v->Show();
  EXPECT_EQ(v->setFlagsCalls, 0);
  v->Hide();
  v->Hide();
  EXPECT_EQ(v->setFlagsCalls, 1);
  EXPECT_FALSE(v->IsShown());
  v->Show();
  EXPECT_EQ(v->setFlagsCalls, 2);
  v->Destroy();
}

TEST_F(ViewTreeTest, FindReturnsTheViewThatAnswersExactlyZero) {
  ProbeView* a = View("a");
  ProbeView* b = View("b");
  root.AddChild(a);
  root.AddChild(b);
  b->answer = 0;
  EXPECT_EQ(a->Dispatch(DISPATCH_FIND, 0x7000, 0, 0), 0);
  // The result is the address of the matching ssView, hence the cast to the base before the
  // comparison. With no match, as for a alone, it is 0, and an answer of 2 is no match either.
  EXPECT_EQ(root.Dispatch(DISPATCH_FIND, 0x7000, 0, 0), reinterpret_cast<intptr_t>(static_cast<ssView*>(b)));
  a->answer = 2;
  EXPECT_EQ(a->Dispatch(DISPATCH_FIND, 0x7000, 0, 0), 0);
  EXPECT_EQ(root.Dispatch(9, 0x7000, 0, 0), 1);
  int32_t count = 0;
  root.OnMessage(VM_COUNT, reinterpret_cast<ViewParam>(&count), 0);
  // The root counts itself along with a and b.
  EXPECT_EQ(count, 3);
  root.Detach();
}

TEST_F(ViewTreeTest, DestroyingAGroupDeletesEveryDescendantAfterItsChildren) {
  auto* outer = new ProbeGroup("outer", &log);
  auto* inner = new ProbeGroup("inner", &log);
  root.AddChild(outer);
  outer->AddChild(View("x"));
  outer->AddChild(inner);
  inner->AddChild(View("y"));
  inner->AddChild(View("z"));
  log.clear();
  outer->Destroy();
  // Children go from last to first, and a group's children go before the group: inner is last, so
  // z, y and inner precede x, and outer closes the list.
  EXPECT_EQ(log, (std::vector<std::string>{"delete z", "delete y", "delete inner", "delete x", "delete outer"}));
  EXPECT_EQ(root.GetFirstChild(), nullptr);
}

TEST_F(ViewTreeTest, FocusPassesOnWhenTheFocusedChildLeaves) {
  ProbeView* a = View("a");
  ProbeView* b = View("b");
  root.AddChild(a);
  root.AddChild(b);
  root.SetFocus(a);
  EXPECT_TRUE(a->m_flags & kViewFocused);
  // The m_focus pointer and the kViewFocused flag must move together to the remaining sibling;
  // once b goes too, the pointer has to become null rather than keep a dead view.
  a->Destroy();
  EXPECT_EQ(root.m_focus, b);
  EXPECT_TRUE(b->m_flags & kViewFocused);
  b->Destroy();
  EXPECT_EQ(root.m_focus, nullptr);
}

TEST_F(ViewTreeTest, WalksSurviveAChildThatDestroysASibling) {
  ProbeView* a = View("a");
  ProbeView* b = View("b");
  ProbeView* c = View("c");
  root.AddChild(a);
  root.AddChild(b);
  root.AddChild(c);
  // A walk that had stored b as its next stop would follow a deleted view here.
  a->onUpdate = [&] { b->Destroy(); };  // the next one to visit
  root.Update();
  a->onUpdate = [&] {
    c->Destroy();  // the last one of the walk
    root.AddChild(View("d"));  // added during the walk: not visited by it
  };
  log.clear();
  root.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"update a", "delete c", "attached d"}));
  a->onUpdate = [&] { a->Destroy(); };  // itself
  log.clear();
  root.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"update a", "delete a", "update d"}));
  root.Detach();
}

TEST_F(ViewTreeTest, AddingAViewAttachedElsewhereIsRefusedAndReported) {
  // Static, so that the lambda can count without a capture.
  static int reports = 0;
  SetAssertionHandler([](const char*, const char*, int32_t, const char*, AssertContext) { ++reports; });
  ssGroup other;
  ProbeView* v = View("v");
  ASSERT_TRUE(other.AddChild(v));
  EXPECT_FALSE(root.AddChild(v));
  EXPECT_EQ(v->m_parent, &other);
  EXPECT_FALSE(root.AddChild(&root));
  auto* child = new ProbeGroup("child", &log);
  root.AddChild(child);
  EXPECT_FALSE(child->AddChild(&root));  // the root would become its own descendant
  // One report for each refusal: v already has a parent, root into itself, and root under its own
  // child.
  EXPECT_EQ(reports, 3);
  // The handler outlives the test body, so it is taken out before other tests run.
  SetAssertionHandler(nullptr);
  other.Detach();
  root.Detach();
}

}  // namespace
