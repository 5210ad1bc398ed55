#pragma once
// Views with a place: a 3-D position, an origin (pivot), a scale, a rotation and a pre-rotation,
// composed from the root down into the shared world matrix while the tree is drawn or its dirty
// rectangles are collected. A DrawGroup composes its own transform over its children.
#include <cstdint>

#include "dxdraw/view/matrix.h"
#include "dxdraw/view/matrix_stack.h"
#include "dxdraw/view/view.h"
#include "platform/rect.h"

// Accumulated down the tree: sums of positions, origins, rotations and pre-rotations, and the
// product of the scales.
struct ViewProperties {
  float position[3] = {0, 0, 0};
  float origin[3] = {0, 0, 0};
  float scale[3] = {1, 1, 1};
  float rotation[3] = {0, 0, 0};
  float preRotation[3] = {0, 0, 0};
};

enum TransformFlag : uint32_t {
  kTransformOrigin = 1,       // translate by minus the origin
  kTransformScale = 2,
  kTransformRotate = 4,
  kTransformPreRotate = 8,
};

class DrawView;
using DrawViewCallback = void (*)(DrawView* view);

class DrawView : public virtual ssView {
 public:
  DrawView();

  virtual void SetPosition(const POINT& point);
  virtual void SetPosition(int32_t x, int32_t y);
  virtual void SetPosition(float x, float y);
  // A plain view leaves the rectangle as it is.
  virtual void GetScreenRect(RECT* rect);
  // Add (or take off) the view's screen origin: its position through its ancestors' transforms.
  virtual void LocalToScreen(POINT* points, int32_t count);
  virtual void LocalToScreen(RECT* rect);
  virtual void ScreenToLocal(POINT* points, int32_t count);
  virtual void ScreenToLocal(RECT* rect);
  virtual void ApplyTransform(Matrix* matrix);
  virtual void AccumulateProperties(ViewProperties* properties);

  void Update() override;

  void ResetTransform();
  // Takes the parent's current world matrix and a copy of its accumulated properties.
  void InheritParentTransform();

  DrawViewCallback m_callback = nullptr;
  Matrix* m_matrix = &g_worldMatrix;
  float m_position[3] = {0, 0, 0};
  float m_origin[3] = {0, 0, 0};
  float m_scale[3] = {1, 1, 1};
  int32_t m_rotation[3] = {0, 0, 0};
  int32_t m_preRotation[3] = {0, 0, 0};
  uint32_t m_transformFlags = kTransformOrigin | kTransformScale;
  ViewProperties m_properties;

 protected:
  // The view's position sent through the composed transforms of its ancestors; the composed
  // properties come back in *composed when asked for.
  POINT ScreenOrigin(ViewProperties* composed = nullptr);
};

class DrawGroup : public DrawView, public ssGroup {
 public:
  void GetScreenRect(RECT* rect) override;
  intptr_t OnMessage(uint32_t message, ViewParam p1, ViewParam p2) override;
  void Update() override;
  void Draw(DrawContext* context) override;
  DrawCover CoverOf(const DrawContext& context) const override;

  int16_t m_width = 0;
  int16_t m_height = 0;

 protected:
  // Composes the group's transform over the children for one walk: inherit, accumulate, push,
  // apply, visit, pop. A group the matrix stack cannot hold is left out.
  template <class Visit>
  void WalkComposed(Visit&& visit);
};

template <class Visit>
void DrawGroup::WalkComposed(Visit&& visit) {
  InheritParentTransform();
  AccumulateProperties(&m_properties);
  MatrixStackFrame frame(m_matrix);
  if (!frame.Pushed()) return;
  ApplyTransform(m_matrix);
  visit();
}
