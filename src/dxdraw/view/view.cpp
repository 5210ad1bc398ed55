/*
 * Builds the view tree and carries messages, updates and drawing through it. A group's children
 * form a ring: m_lastChild points to the last one, and its m_next leads back to the first, so
 * appending needs no search but finding a predecessor does. Children are visited from first to
 * last. RemoveChild also corrects the walks under way, so a child can leave its group while that
 * group is being walked.
 */
#include "dxdraw/view/view.h"

#include "lib/assertion.h"

namespace {

// The child whose link leads to view (the last child for the first, view itself for an only
// child); NULL when view is not a child of the group.
ssView* LinkBefore(const ssGroup& group, const ssView* view) {
  ssView* const last = group.m_lastChild;
  if (!last) return nullptr;
  ssView* child = last;
  while (child->m_next != view) {
    child = child->m_next;
    if (child == last) return nullptr;
  }
  return child;
}

}  // namespace

void ssView::SetFlags(uint16_t mask, bool on) {
  if (on)
    m_flags = static_cast<uint16_t>(m_flags | mask);
  else
    m_flags = static_cast<uint16_t>(m_flags & ~mask);
}

void ssView::Show() {
  if (!IsShown()) SetFlags(kViewShown, true);
}

void ssView::Hide() {
  if (IsShown()) SetFlags(kViewShown, false);
}

intptr_t ssView::OnMessage(uint32_t message, ViewParam p1, ViewParam) {
  if (message == VM_COUNT) ++*reinterpret_cast<int32_t*>(p1);
  return 1;
}

intptr_t ssView::Dispatch(int32_t mode, uint32_t message, ViewParam p1, ViewParam p2) {
  if (mode >= DISPATCH_SELF && mode <= DISPATCH_BROADCAST) return OnMessage(message, p1, p2);
  // In a find, the answer 0 from OnMessage means that this is the view looked for. Dispatch turns
  // it into the view's address, and its own 0 means not found.
  if (mode == DISPATCH_FIND) return OnMessage(message, p1, p2) == 0 ? reinterpret_cast<intptr_t>(this) : 0;
  return 1;
}

void ssView::Detach() {
  // Sent while the links still stand, so a handler can still reach the parent and siblings.
  OnMessage(VM_DETACHING, 0, 0);
  Hide();
  ssGroup* parent = m_parent;
  if (!parent) return;
  // For the last child m_next is the first one, so the focus wraps around; an only child leaves no
  // successor.
  ssView* successor = m_next != this ? m_next : nullptr;
  const bool hadFocus = parent->m_focus == this;
  parent->RemoveChild(this);
  // m_focus still points to this view here, which lets SetFocus clear its focus flag.
  if (hadFocus) parent->SetFocus(successor);
  // RemoveChild leaves the view's own links alone. AddChild refuses a view with either link set,
  // so both are cleared before it can be attached again.
  m_parent = nullptr;
  m_next = nullptr;
}

intptr_t ssView::Destroy() {
  Detach();
  delete this;
  return 0;
}

ssView* ssView::GetNextSibling() const {
  if (!m_parent || m_parent->m_lastChild == this) return nullptr;
  return m_next;
}

ssView* ssView::GetPrevSibling() const {
  if (!m_parent || m_parent->GetFirstChild() == this) return nullptr;
  return LinkBefore(*m_parent, this);
}

bool ssGroup::AddChild(ssView* view) {
  bool refused = !view || view->m_parent || view->m_next;
  // Climbs from this group to the root, so neither the group itself nor one of its ancestors can
  // become its child.
  for (const ssView* ancestor = this; ancestor && !refused; ancestor = ancestor->m_parent)
    refused = ancestor == view;
  if (refused) {
    ReportAssertion("view && !view->m_parent", __FILE__, __LINE__,
                    "AddChild: the view is attached elsewhere or would contain itself");
    return false;
  }
  view->m_parent = this;
  if (m_lastChild) {
    // The new view takes over the link to the first child before the old last one is pointed at
    // it. With A and B in the ring, adding C gives A, B, C and back to A.
    view->m_next = m_lastChild->m_next;
    m_lastChild->m_next = view;
  } else {
    view->m_next = view;
  }
  m_lastChild = view;
  view->OnMessage(VM_ATTACHED, 0, 0);
  return true;
}

void ssGroup::RemoveChild(ssView* view) {
  if (!view) return;
  ssView* previous = LinkBefore(*this, view);
  if (!previous) return;  // not a child
  // Walks under way go on without it.
  for (ChildWalk* walk = m_walks; walk; walk = walk->outer) {
    // With children A, B and C and the walk at A, removing B moves next on to C. Removing C
    // instead moves stop back to B, and removing a view that is both next and stop ends the walk.
    if (walk->next == view)
      walk->next = view == walk->stop ? nullptr : view->m_next;
    else if (walk->stop == view && walk->next)
      walk->stop = previous;
  }
  if (previous == view) {
    m_lastChild = nullptr;
    return;
  }
  previous->m_next = view->m_next;
  if (m_lastChild == view) m_lastChild = previous;
}

void ssGroup::SetFocus(ssView* view) {
  if (view == m_focus) return;
  if (m_focus) m_focus->SetFlags(kViewFocused, false);
  if (view) view->SetFlags(kViewFocused, true);
  m_focus = view;
}

void ssGroup::Detach() {
  // All children are hidden before the first is destroyed. Destroying one takes it out of the
  // ring, which moves m_lastChild on until the loop ends, so an attached child goes down with its
  // group.
  if (m_lastChild) {
    ssView* child = m_lastChild;
    do {
      child->Hide();
      child = child->GetPrevSibling();
    } while (child);
  }
  while (m_lastChild) m_lastChild->Destroy();
  m_focus = nullptr;
  ssView::Detach();
}

intptr_t ssGroup::OnMessage(uint32_t message, ViewParam p1, ViewParam p2) {
  // Only VM_COUNT is passed on to the children. A group with three plain views adds 4, itself
  // included.
  if (message == VM_COUNT) {
    ssView::OnMessage(message, p1, p2);
    ForEachChild([&](ssView* child) {
      child->OnMessage(message, p1, p2);
      return true;
    });
  }
  return 1;
}

intptr_t ssGroup::Dispatch(int32_t mode, uint32_t message, ViewParam p1, ViewParam p2) {
  switch (mode) {
    case DISPATCH_SELF:
      return OnMessage(message, p1, p2);
    case DISPATCH_FOCUS:
      // Follows the focus down through nested groups to a view that is no group. A group without a
      // focused child answers 1 and does not handle the message itself.
      return m_focus ? m_focus->Dispatch(mode, message, p1, p2) : 1;
    case DISPATCH_FIRST:
      return m_lastChild ? GetFirstChild()->Dispatch(mode, message, p1, p2) : 1;
    case DISPATCH_BROADCAST:
      OnMessage(message, p1, p2);
      ForEachChild([&](ssView* child) {
        child->Dispatch(mode, message, p1, p2);
        return true;
      });
      return 1;
    case DISPATCH_FIND: {
      // Cast to ssView first, so that a group gives the same kind of pointer as a plain view does.
      if (OnMessage(message, p1, p2) == 0) return reinterpret_cast<intptr_t>(static_cast<ssView*>(this));
      intptr_t found = 0;
      ForEachChild([&](ssView* child) {
        found = child->Dispatch(mode, message, p1, p2);
        // Returning false stops the walk at the first match.
        return found == 0;
      });
      return found;
    }
    default:
      return 1;
  }
}

void ssGroup::Update() {
  ForEachChild([](ssView* child) {
    child->Update();
    return true;
  });
}

void ssGroup::Draw(DrawContext* context) {
  ForEachChild([context](ssView* child) {
    child->Draw(context);
    return true;
  });
}

DrawCover ssGroup::CoverOf(const DrawContext& context) const {
  // Asks in drawing order, and the first child that draws anything decides. If it covers only
  // part, the clear is still needed, even when a later child would cover everything.
  for (ssView* child = GetFirstChild(); child; child = child == m_lastChild ? nullptr : child->m_next)
    if (const DrawCover cover = child->CoverOf(context); cover != DrawCover::kNothing) return cover;
  return DrawCover::kNothing;
}
