/*
 * Composes the transforms of nested views in two ways. During a walk, a group takes over its
 * parent's matrix pointer and properties, saves the matrix on the stack and changes it in place
 * for its children. At other times ScreenOrigin sends VM_COMPOSE_TRANSFORM up the tree and builds
 * the result in a local matrix, leaving the shared one alone; the conversions between local and
 * screen coordinates rest on that.
 */
#include "dxdraw/view/draw_view.h"

#include "dxdraw/view/float_convert.h"
#include "platform/rect.h"

namespace {

// Floats and the integer angles alike.
template <class Value>
void AddTo(float sum[3], const Value value[3]) {
  for (int i = 0; i < 3; ++i) sum[i] = static_cast<float>(static_cast<double>(sum[i]) + value[i]);
}

void MultiplyInto(float product[3], const float value[3]) {
  for (int i = 0; i < 3; ++i) product[i] = static_cast<float>(static_cast<double>(product[i]) * value[i]);
}

void MovePoints(POINT* points, int32_t count, POINT by) {
  for (int32_t i = 0; i < count; ++i) {
    points[i].x += by.x;
    points[i].y += by.y;
  }
}

void MoveRect(RECT* rect, POINT by) { *rect = OffsetRect(*rect, by.x, by.y); }

POINT Negated(POINT point) { return {-point.x, -point.y}; }

}  // namespace

DrawView::DrawView() = default;

void DrawView::SetPosition(const POINT& point) {
  SetPosition(static_cast<float>(point.x), static_cast<float>(point.y));
}

void DrawView::SetPosition(int32_t x, int32_t y) {
  // Only x and y are set; the third coordinate keeps its value.
  m_position[0] = static_cast<float>(x);
  m_position[1] = static_cast<float>(y);
}

void DrawView::SetPosition(float x, float y) {
  m_position[0] = x;
  m_position[1] = y;
}

void DrawView::GetScreenRect(RECT*) {}

POINT DrawView::ScreenOrigin(ViewProperties* composed) {
  Matrix matrix = IdentityMatrix;
  ViewProperties properties;
  // Without a parent the matrix stays the identity, and the origin is the position truncated to 16
  // bits: (12.7, -3.2) gives (12, -3), and an x of 40000 gives 32767.
  if (m_parent)
    m_parent->OnMessage(VM_COMPOSE_TRANSFORM, reinterpret_cast<ViewParam>(&matrix),
                        reinterpret_cast<ViewParam>(&properties));
  int16_t x = 0;
  int16_t y = 0;
  TransformPoint(&matrix, m_position[0], m_position[1], m_position[2], &x, &y);
  if (composed) *composed = properties;
  return {x, y};
}

void DrawView::LocalToScreen(POINT* points, int32_t count) { MovePoints(points, count, ScreenOrigin()); }

void DrawView::LocalToScreen(RECT* rect) { MoveRect(rect, ScreenOrigin()); }

void DrawView::ScreenToLocal(POINT* points, int32_t count) { MovePoints(points, count, Negated(ScreenOrigin())); }

void DrawView::ScreenToLocal(RECT* rect) { MoveRect(rect, Negated(ScreenOrigin())); }

void DrawView::ApplyTransform(Matrix* matrix) {
  if (!matrix) return;
  // The order of the steps counts. A pre-rotation comes before the position and so swings the
  // position around the parent's origin, while the later rotation turns the content about the
  // position.
  if (m_transformFlags & kTransformPreRotate) Rotate(matrix, m_preRotation[0], m_preRotation[1], m_preRotation[2]);
  Translate(matrix, m_position);
  if (m_transformFlags & kTransformRotate) Rotate(matrix, m_rotation[0], m_rotation[1], m_rotation[2]);
  if (m_transformFlags & kTransformScale) Scale(matrix, m_scale);
  // Taken off last, so the origin is measured in scaled units and lands on the position. With
  // position 100, scale 2 and origin 10 under an identity matrix, the translation is 100 - 20 =
  // 80, and local 10 maps to 80 + 20 = 100.
  if (m_transformFlags & kTransformOrigin) Translate(matrix, -m_origin[0], -m_origin[1], -m_origin[2]);
}

void DrawView::AccumulateProperties(ViewProperties* properties) {
  if (!properties) return;
  // The sums take in every component, whatever m_transformFlags says; the flags govern only
  // ApplyTransform.
  AddTo(properties->rotation, m_rotation);
  MultiplyInto(properties->scale, m_scale);
  AddTo(properties->origin, m_origin);
  AddTo(properties->preRotation, m_preRotation);
  AddTo(properties->position, m_position);
}

void DrawView::Update() {
  if (m_callback) m_callback(this);
}

void DrawView::ResetTransform() {
  m_properties = ViewProperties{};
  m_matrix = &g_worldMatrix;
}

void DrawView::InheritParentTransform() {
  // The reset comes first because a missing parent, or one that does not answer VM_GET_TRANSFORM,
  // writes nothing; the view then has the world matrix and neutral properties.
  ResetTransform();
  if (m_parent)
    m_parent->OnMessage(VM_GET_TRANSFORM, reinterpret_cast<ViewParam>(&m_matrix),
                        reinterpret_cast<ViewParam>(&m_properties));
}

void DrawGroup::GetScreenRect(RECT* rect) {
  ViewProperties composed;
  const POINT origin = ScreenOrigin(&composed);
  // The size follows the scales alone, not the rotations. Width 100 with own scale 1.5 under
  // ancestors of 2 gives 300, so an origin of 20 puts the right edge at 320. The edges are added
  // in 64 bits, as a size at the 32-bit limit would overflow.
  const double sx = static_cast<double>(m_scale[0]) * composed.scale[0];
  const double sy = static_cast<double>(m_scale[1]) * composed.scale[1];
  *rect = ClampedRect(origin.x, origin.y, int64_t{origin.x} + TruncateTo<int32_t>(m_width * sx),
                              int64_t{origin.y} + TruncateTo<int32_t>(m_height * sy));
}

intptr_t DrawGroup::OnMessage(uint32_t message, ViewParam p1, ViewParam p2) {
  switch (message) {
    case VM_GET_TRANSFORM:
      if (p2) *reinterpret_cast<ViewProperties*>(p2) = m_properties;
      if (p1) *reinterpret_cast<Matrix**>(p1) = m_matrix;
      return 0;
    case VM_COMPOSE_TRANSFORM:
      // The ancestors go first, so the recursion applies transforms from the root down to this
      // group.
      if (m_parent) m_parent->OnMessage(message, p1, p2);
      ApplyTransform(reinterpret_cast<Matrix*>(p1));
      AccumulateProperties(reinterpret_cast<ViewProperties*>(p2));
      return 0;
    default:
      return ssGroup::OnMessage(message, p1, p2);
  }
}

void DrawGroup::Update() {
  DrawView::Update();
  ssGroup::Update();
}

void DrawGroup::Draw(DrawContext* context) {
  if (!IsShown()) return;
  WalkComposed([&] { ssGroup::Draw(context); });
}

DrawCover DrawGroup::CoverOf(const DrawContext& context) const {
  if (!IsShown()) return DrawCover::kNothing;
  // A group that the matrix stack cannot hold is left out of the draw as well.
  MatrixStackFrame frame(m_matrix);
  // The matrix is not composed here, since sprites answer from stored rectangles. The frame stays
  // pushed while the children are asked, so nested groups meet the same stack depth as in Draw.
  return frame.Pushed() ? ssGroup::CoverOf(context) : DrawCover::kNothing;
}
