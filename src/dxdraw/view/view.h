#pragma once
// The node and the group of the view tree: links, the shown and focus flags, the update and draw
// walks, attaching and detaching, and the numbered view messages. Main thread only.
#include <cstdint>

struct DrawContext;
class ssGroup;

enum ViewMessage : uint32_t {
  VM_COUNT = 0,                   // p1 int32_t*: every view of the subtree adds 1
  VM_ATTACHED = 1,                // sent by AddChild after linking
  VM_DETACHING = 2,               // sent by Detach to the view itself, before unlinking
  VM_GET_TRANSFORM = 0x4002,      // p1 Matrix**, p2 ViewProperties*
  VM_COMPOSE_TRANSFORM = 0x4003,  // p1 Matrix*, p2 ViewProperties*
  VM_COLLECT_DIRTY = 0x4065,      // p1 the screen, p2 its DirtyRectList
  VM_COMMIT_DIRTY = 0x4066,
  VM_INVALIDATE = 0x4067,  // p1 redraw flags
  VM_ADD_DIRTY = 0x4068,   // p1 RECT*, passed up to the screen
  VM_PAINT = 0x4069,       // p1 RECT* in client pixels, p2 the window
};

enum DispatchMode : int32_t {
  DISPATCH_SELF = 0,
  DISPATCH_FOCUS = 1,
  DISPATCH_FIRST = 2,
  DISPATCH_BROADCAST = 3,
  DISPATCH_FIND = 4,
};

// What a view's Draw would do to the clip rectangle of a context's target.
enum class DrawCover {
  kNothing,  // draws nothing there
  kWhole,    // sets every pixel of it, whatever the pixel was before
  kPartly,   // anything else
};

constexpr uint16_t kViewShown = 1;
constexpr uint16_t kViewFocused = 4;

// Message parameters and results carry integers or pointers.
using ViewParam = intptr_t;

class ssView {
 public:
  ssView() = default;
  // Unlinks nothing: a view leaves the tree through Detach or Destroy before it is deleted.
  virtual ~ssView() = default;
  ssView(const ssView&) = delete;
  ssView& operator=(const ssView&) = delete;

  virtual void Detach();
  // Detaches and deletes the view; 0.
  virtual intptr_t Destroy();
  virtual intptr_t OnMessage(uint32_t message, ViewParam p1, ViewParam p2);
  virtual intptr_t Dispatch(int32_t mode, uint32_t message, ViewParam p1, ViewParam p2);
  virtual void Update() {}
  virtual void Draw(DrawContext*) {}
  // Whoever overrides Draw keeps this in step with it.
  virtual DrawCover CoverOf(const DrawContext&) const { return DrawCover::kNothing; }
  virtual void SetFlags(uint16_t mask, bool on);
  // Call SetFlags only on a real change.
  virtual void Show();
  virtual void Hide();

  bool IsShown() const { return (m_flags & kViewShown) != 0; }
  // NULL for the parent's last child (and for a detached view).
  ssView* GetNextSibling() const;
  // NULL for the parent's first child.
  ssView* GetPrevSibling() const;

  ssGroup* m_parent = nullptr;
  ssView* m_next = nullptr;  // circular among the parent's children
  uint16_t m_flags = kViewShown;
};

class ssGroup : public virtual ssView {
 public:
  ssGroup() = default;

  ssView* GetFirstChild() const { return m_lastChild ? m_lastChild->m_next : nullptr; }
  // Links the view in as the last child and sends it VM_ATTACHED. A view still attached elsewhere,
  // the group itself or one of its ancestors is refused (reported, false).
  bool AddChild(ssView* view);
  // Unlinks a child; anything else leaves the group unchanged. The view's own links stay.
  void RemoveChild(ssView* view);
  void SetFocus(ssView* view);

  // Hides the children last to first, destroys them likewise, then detaches as a plain view.
  void Detach() override;
  intptr_t OnMessage(uint32_t message, ViewParam p1, ViewParam p2) override;
  intptr_t Dispatch(int32_t mode, uint32_t message, ViewParam p1, ViewParam p2) override;
  void Update() override;
  void Draw(DrawContext* context) override;
  // The first child that draws there decides.
  DrawCover CoverOf(const DrawContext& context) const override;

  // Visits the children from the first to the one that was last when the walk began, until visit
  // returns false. A child may detach or destroy any sibling meanwhile: the walk skips what left.
  template <class Visit>
  void ForEachChild(Visit&& visit);

  ssView* m_lastChild = nullptr;
  ssView* m_focus = nullptr;

 private:
  struct ChildWalk {
    ssView* next;
    ssView* stop;
    ChildWalk* outer;
  };
  ChildWalk* m_walks = nullptr;  // the walks under way, innermost first
};

template <class Visit>
void ssGroup::ForEachChild(Visit&& visit) {
  if (!m_lastChild) return;
  ChildWalk walk{GetFirstChild(), m_lastChild, m_walks};
  m_walks = &walk;
  struct Unregister {
    ssGroup* group;
    ~Unregister() { group->m_walks = group->m_walks->outer; }
  } unregister{this};
  while (ssView* child = walk.next) {
    walk.next = child == walk.stop ? nullptr : child->m_next;
    if (!visit(child)) break;
  }
}
