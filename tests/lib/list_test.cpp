/*
 * Checks the intrusive lists, in which nodes carry their own links and a group owns its members,
 * and the plain singly linked chain helpers. Items are joined into loose chains, inserted into a
 * group, and read back by walking from First; a log of deleted values shows who freed what.
 */
#include "lib/list.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/chain.h"

namespace {

struct Group;
// The optional log records the value on destruction, which makes the order and number of deletions
// visible.
struct Item : CListNode<Item, Group> {
  explicit Item(int v, std::vector<int>* deleted = nullptr) : value(v), deletedLog(deleted) {}
  ~Item() override {
    if (deletedLog) deletedLog->push_back(value);
  }
  int value;
  std::vector<int>* deletedLog;
};
struct Group : CListGroup<Group, Item> {};

std::vector<int> Values(const Group& g) {
  std::vector<int> v;
  for (Item* i = g.First(); i; i = i->Next()) v.push_back(i->value);
  return v;
}

// Joins loose items into a chain for InsertChain.
Item* Chain(std::vector<Item*> items) {
  // Both links are overwritten, so the items must not belong to a group yet; the list must not be
  // empty either, because front() is returned.
  for (size_t i = 0; i < items.size(); ++i) {
    items[i]->prev = i > 0 ? items[i - 1] : nullptr;
    items[i]->next = i + 1 < items.size() ? items[i + 1] : nullptr;
  }
  return items.front();
}

TEST(List, InsertChainAtBackFrontAndMiddle) {
  Group g;
  EXPECT_EQ(g.InsertChain(nullptr, nullptr), nullptr);
  Item* three = new Item(3);
  EXPECT_EQ(g.InsertChain(nullptr, Chain({three})), three);
  EXPECT_EQ(g.First(), three);
  EXPECT_EQ(g.Last(), three);
  // The chain goes in before the given node, and null means at the back. The list grows from 3 to
  // 1 2 3, then 1 2 3 5, and inserting before the last gives 1 2 3 4 5.
  g.InsertChain(g.First(), Chain({new Item(1), new Item(2)}));
  g.InsertChain(nullptr, Chain({new Item(5)}));
  g.InsertChain(g.Last(), Chain({new Item(4)}));
  EXPECT_EQ(Values(g), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(g.count, 5);
  EXPECT_EQ(g.First()->prev, nullptr);
  EXPECT_EQ(g.Last()->next, nullptr);
  for (Item* i = g.First(); i; i = i->Next()) EXPECT_EQ(i->Group(), &g);
}

TEST(List, NodeAtCountsFromEitherEnd) {
  Group g;
  EXPECT_EQ(g.NodeAt(0), nullptr);
  EXPECT_EQ(g.NodeAt(-1), nullptr);
  for (int v = 0; v < 5; ++v) g.InsertChain(nullptr, Chain({new Item(v)}));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g.NodeAt(i)->value, i);
    // Negative indexes count from the back: ~0 is -1, the last node with value 4, and ~4 is -5,
    // the first with value 0. ~5 is -6, one past the front, and gives null.
    EXPECT_EQ(g.NodeAt(~i)->value, 4 - i);
  }
  EXPECT_EQ(g.NodeAt(5), nullptr);
  EXPECT_EQ(g.NodeAt(~5), nullptr);
}

TEST(List, RemoveRefusesNonMembers) {
  Group a, b;
  Item* x = new Item(1);
  a.InsertChain(nullptr, Chain({x}));
  EXPECT_EQ(b.Remove(x), nullptr);
  EXPECT_EQ(a.Remove(nullptr), nullptr);
  // A removed node belongs to the caller again, hence the delete below; with its group cleared, a
  // second Remove is refused.
  EXPECT_EQ(a.Remove(x), x);
  EXPECT_EQ(x->Group(), nullptr);
  EXPECT_EQ(a.count, 0);
  EXPECT_EQ(a.First(), nullptr);
  EXPECT_EQ(a.Remove(x), nullptr);
  delete x;
}

TEST(List, OwnershipDeletesEachMemberOnce) {
  std::vector<int> deleted;
  auto* g = new Group;
  for (int v = 1; v <= 3; ++v) g->InsertChain(nullptr, Chain({new Item(v, &deleted)}));
  // Index 1 holds value 2. Its destructor must unlink it, or deleting the group would free it
  // again; the group then deletes 1 and 3 from the front.
  delete g->NodeAt(1);  // a member alone unlinks itself
  EXPECT_EQ(g->count, 2);
  EXPECT_EQ(Values(*g), (std::vector<int>{1, 3}));
  delete g;
  EXPECT_EQ(deleted, (std::vector<int>{2, 1, 3}));
}

TEST(List, GroupsNestAndDoubleListsBehaveAlike) {
  struct Inner : ListGroup {};
  ListGroup outer;
  auto* inner = new Inner;
  outer.InsertChain(nullptr, inner);
  delete inner;  // leaves its own group
  EXPECT_EQ(outer.count, 0);

  DoubleListGroup d;
  auto* n = new DoubleListNode;
  d.InsertChain(nullptr, n);
  EXPECT_EQ(d.NodeAt(-1), n);
  delete n;
  EXPECT_EQ(d.count, 0);
}

TEST(Chain, AppendAndNth) {
  struct Cell {
    Cell* next = nullptr;
    int v;
  } a{nullptr, 1}, b{nullptr, 2}, c{nullptr, 3};
  Cell* head = AppendToChain<Cell>(nullptr, &a);
  EXPECT_EQ(head, &a);
  // AppendToChain returns the head, not the new cell, so calls can be nested.
  EXPECT_EQ(AppendToChain(AppendToChain(head, &b), &c), &a);
  EXPECT_EQ(NthInChain(head, 0), &a);
  EXPECT_EQ(NthInChain(head, 2), &c);
  EXPECT_EQ(NthInChain(head, 3), nullptr);
  EXPECT_EQ(NthInChain<Cell>(nullptr, 0), nullptr);
}

}  // namespace
