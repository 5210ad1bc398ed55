#pragma once
// Intrusive doubly linked lists whose nodes know their group. A group owns its members: deleting
// the group deletes them, and deleting a member unlinks it. Two separate families exist; the
// Double family's Remove trusts its callers (the node's and the group's destructors) about membership.
#include <cstdint>

namespace detail {

struct PlainListFamily {
  static constexpr bool kRemoveChecksMembership = true;
};
struct DoubleListFamily {
  static constexpr bool kRemoveChecksMembership = false;
};

template <class Family>
class BasicListGroup;

template <class Family>
class BasicListNode {
 public:
  BasicListNode() = default;
  BasicListNode(const BasicListNode&) = delete;
  BasicListNode& operator=(const BasicListNode&) = delete;
  virtual ~BasicListNode() {
    if (group) group->Remove(this);
  }

  BasicListNode* prev = nullptr;
  BasicListNode* next = nullptr;
  BasicListGroup<Family>* group = nullptr;
};

template <class Family>
class BasicListGroup : public BasicListNode<Family> {
 public:
  using Node = BasicListNode<Family>;

  ~BasicListGroup() override {
    while (count != 0) delete first;
  }

  // Links a chain (joined by next and prev) in front of position, or at the back when position is
  // NULL. Returns the chain's last node; a NULL chain changes nothing.
  Node* InsertChain(Node* position, Node* chain) {
    if (!chain) return nullptr;
    Node* tail = chain;
    for (;;) {
      tail->group = this;
      ++count;
      if (!tail->next) break;
      tail = tail->next;
    }
    Node* before = position ? position->prev : last;
    chain->prev = before;
    tail->next = position;
    if (before) before->next = chain;
    else first = chain;
    if (position) position->prev = tail;
    else last = tail;
    return tail;
  }

  // Unlinks node and returns it; NULL when the list is empty, node is NULL or not a member.
  Node* Remove(Node* node) {
    if (count == 0 || !node) return nullptr;
    if (Family::kRemoveChecksMembership && node->group != this) return nullptr;
    if (node->prev) node->prev->next = node->next;
    else first = node->next;
    if (node->next) node->next->prev = node->prev;
    else last = node->prev;
    node->prev = node->next = nullptr;
    node->group = nullptr;
    --count;
    return node;
  }

  // 0, 1, ... from the front; a negative index is the bitwise complement of a position from the
  // back (-1 the last member). NULL when out of range.
  Node* NodeAt(int32_t index) const {
    const bool fromBack = index < 0;
    const int32_t position = fromBack ? ~index : index;
    if (position >= count) return nullptr;
    const int32_t fromFront = fromBack ? count - 1 - position : position;
    if (fromFront <= count / 2) {
      Node* node = first;
      for (int32_t i = 0; i < fromFront; ++i) node = node->next;
      return node;
    }
    Node* node = last;
    for (int32_t i = count - 1; i > fromFront; --i) node = node->prev;
    return node;
  }

  Node* first = nullptr;
  Node* last = nullptr;
  int32_t count = 0;
};

}  // namespace detail

using ListNode = detail::BasicListNode<detail::PlainListFamily>;
using ListGroup = detail::BasicListGroup<detail::PlainListFamily>;
using DoubleListNode = detail::BasicListNode<detail::DoubleListFamily>;
using DoubleListGroup = detail::BasicListGroup<detail::DoubleListFamily>;

// Typed access over the lists; no data and no behaviour of their own.
template <class NodeT, class GroupT, class BaseNode = ListNode>
class CListNode : public BaseNode {
 public:
  NodeT* Next() const { return static_cast<NodeT*>(this->next); }
  NodeT* Prev() const { return static_cast<NodeT*>(this->prev); }
  GroupT* Group() const { return static_cast<GroupT*>(this->group); }
};

template <class GroupT, class NodeT, class BaseGroup = ListGroup>
class CListGroup : public BaseGroup {
 public:
  NodeT* First() const { return static_cast<NodeT*>(this->first); }
  NodeT* Last() const { return static_cast<NodeT*>(this->last); }
  NodeT* NodeAt(int32_t index) const { return static_cast<NodeT*>(BaseGroup::NodeAt(index)); }
  NodeT* Remove(NodeT* node) { return static_cast<NodeT*>(BaseGroup::Remove(node)); }
  NodeT* InsertChain(NodeT* position, NodeT* chain) {
    return static_cast<NodeT*>(BaseGroup::InsertChain(position, chain));
  }
};

template <class NodeT, class GroupT>
using CDoubleListNode = CListNode<NodeT, GroupT, DoubleListNode>;
template <class GroupT, class NodeT>
using CDoubleListGroup = CListGroup<GroupT, NodeT, DoubleListGroup>;
