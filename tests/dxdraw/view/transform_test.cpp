/*
 * Checks how positions, origins and scales combine into screen coordinates, how the matrix helpers
 * round and saturate, what a full matrix stack does to a draw, and how the hover selector reports
 * changes. The fixture's tests hang views under root and compare with values worked out by hand.
 * The fixture allocates the global matrix stack before a test, and detaches the tree before
 * freeing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dxdraw/view/draw_view.h"
#include "dxdraw/view/hover_selector.h"
#include "dxdraw/view/matrix.h"
#include "dxdraw/view/matrix_stack.h"
#include "lib/assertion.h"

namespace {

class TransformTest : public testing::Test {
 protected:
  void SetUp() override { g_matrixStack.Alloc(kMatrixStackDepth); }
  void TearDown() override {
    root.Detach();
    g_matrixStack.Free();
  }
  template <class T>
  T* Add(ssGroup* parent, float x, float y) {
    T* view = new T;
    view->SetPosition(x, y);
    parent->AddChild(view);
    return view;
  }
  // The point is taken by value and converted in place, so the default gives the place of the
  // view's own origin on the screen.
  POINT Screen(DrawView* view, POINT local = {0, 0}) {
    view->LocalToScreen(&local, 1);
    return local;
  }
  DrawGroup root;
};

TEST_F(TransformTest, ScreenOriginsFollowTheAncestors) {
  root.SetPosition(10, 20);
  DrawView* view = Add<DrawView>(&root, 100, 50);
  EXPECT_EQ(Screen(view).x, 110);
  EXPECT_EQ(Screen(view).y, 70);
  RECT r{1, 2, 3, 4};
  view->ScreenToLocal(&r);
  // The conversion takes off the view's screen origin (110, 70): 1 - 110 here and 4 - 70 for the
  // bottom.
  EXPECT_EQ(r.left, -109);
  EXPECT_EQ(r.bottom, -66);

  // Scale 2 around the origin (10, 10): a child at (0, 0) sits 20 pixels up and left.
  DrawGroup* scaled = Add<DrawGroup>(&root, 200, 200);
  scaled->m_scale[0] = scaled->m_scale[1] = 2;
  scaled->m_origin[0] = scaled->m_origin[1] = 10;
  DrawView* child = Add<DrawView>(scaled, 0, 0);
  // The position says where the group's origin lands, not its top left corner: 200 + 2 * (0 - 10)
  // = 180, and the root adds 10.
  EXPECT_EQ(Screen(child).x, 10 + 200 - 20);
  EXPECT_EQ(Screen(child).y, 20 + 200 - 20);
}

TEST_F(TransformTest, GroupScreenRectScalesWithItsAncestors) {
  root.m_scale[0] = root.m_scale[1] = 2;
  DrawGroup* group = Add<DrawGroup>(&root, 5, 5);
  group->m_width = 100;
  group->m_height = 30;
  group->m_scale[0] = group->m_scale[1] = 0.5f;
  RECT r{};
  group->GetScreenRect(&r);
  EXPECT_EQ(r.left, 10);
  // The group's own scale counts along with the root's: 100 * 0.5 * 2.
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 30);
  // A scale beyond the integer range ends the rectangle at the range's end.
  group->m_scale[0] = 1e12f;
  group->m_scale[1] = -1e12f;
  group->GetScreenRect(&r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right, std::numeric_limits<int32_t>::max());
  // The height saturates before the top is added, hence the minimum plus 10; on the right, the
  // maximum plus 10 is held at the maximum.
  EXPECT_EQ(r.bottom, std::numeric_limits<int32_t>::min() + 10);
  RECT untouched{7, 7, 7, 7};
  // A plain DrawView leaves the rectangle as it was passed in, so a caller cannot count on it
  // being filled.
  Add<DrawView>(&root, 0, 0)->GetScreenRect(&untouched);
  EXPECT_EQ(untouched.left, 7);
}

TEST(MatrixTest, AnglesCountSixtyFourThousandthsOfATurn) {
  Matrix quarter = IdentityMatrix;
  RotateZ(&quarter, 0x4000);
  EXPECT_NEAR(quarter.m[0], 0, 1e-7);
  EXPECT_FLOAT_EQ(quarter.m[1], 1);
  EXPECT_FLOAT_EQ(quarter.m[4], -1);
  Matrix full = IdentityMatrix;
  Matrix none = IdentityMatrix;
  // Exact equality needs 0x10000 to be reduced to 0 before the sine is taken, as the sine of a
  // rounded two pi is not exactly 0.
  RotateX(&full, 0x10000);
  RotateX(&none, 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(full.m[i], none.m[i]) << i;
}

TEST(MatrixTest, TransformPointTruncatesTowardZeroAndSaturates) {
  struct Case {
    float x, y;
    int16_t wantX, wantY;
  } cases[] = {
      {-1.5f, 2.7f, -1, 2},
      {40000.0f, -40000.0f, 32767, -32768},
      {std::numeric_limits<float>::infinity(), 0, 32767, 0},  // y' is infinity times 0: NaN
      {std::numeric_limits<float>::quiet_NaN(), 1, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting from 7 shows that a NaN is written as 0 rather than left alone.
    int16_t x = 7, y = 7;
    TransformPoint(&IdentityMatrix, c.x, c.y, 0, &x, &y);
    EXPECT_EQ(x, c.wantX) << c.x;
    EXPECT_EQ(y, c.wantY) << c.y;
  }
}

TEST(MatrixTest, ScaleActsOnColumnsAndTranslateOnTheLastRow) {
  Matrix m = IdentityMatrix;
  Translate(&m, 3, 4, 5);
  Scale(&m, 2, 3, 4);
  EXPECT_EQ(m.m[0], 2);
  EXPECT_EQ(m.m[5], 3);
  EXPECT_EQ(m.m[10], 4);
  EXPECT_EQ(m.m[12], 3);  // row 3 is not scaled
  // The new offset passes through the scale already in the matrix: 3 + 1 * 2 = 5 and 4 + 1 * 3 =
  // 7.
  Translate(&m, 1, 1, 1);
  EXPECT_EQ(m.m[12], 5);
  EXPECT_EQ(m.m[13], 7);
}

TEST(MatrixStackTest, PushingPastTheCapacityIsReportedAndWritesNothing) {
  // Static, so that the handler can count without capturing anything.
  static int reports = 0;
  SetAssertionHandler([](const char*, const char*, int32_t, const char*, AssertContext) { ++reports; });
  MatrixStack stack;
  stack.Alloc(2);
  Matrix m = IdentityMatrix;
  EXPECT_TRUE(stack.Push(m));
  m.m[0] = 5;
  EXPECT_TRUE(stack.Push(m));
  EXPECT_FALSE(stack.Push(m));
  EXPECT_FALSE(stack.Push(m));
  // The second refusal still returns false but adds no report.
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(stack.Pop(m));
  EXPECT_EQ(m.m[0], 5);
  EXPECT_TRUE(stack.Pop(m));
  EXPECT_EQ(m.m[0], 1);
  EXPECT_FALSE(stack.Pop(m));
  SetAssertionHandler(nullptr);
}

TEST_F(TransformTest, TooDeepAGroupIsLeftOutOfTheDrawAndTheWorldMatrixComesBack) {
  SetAssertionHandler([](const char*, const char*, int32_t, const char*, AssertContext) {});
  // Replaces the capacity set in SetUp with one small enough for the loop below to exceed.
  g_matrixStack.Alloc(3);
  struct Counting : DrawView {
    void Draw(DrawContext*) override { ++draws; }
    int draws = 0;
  };
  ssGroup* parent = &root;
  Counting* shallow = nullptr;
  Counting* deep = nullptr;
  for (int depth = 1; depth <= 4; ++depth) {
    auto* group = Add<DrawGroup>(parent, 1, 1);
    Counting* leaf = Add<Counting>(group, 0, 0);
    if (depth == 2) shallow = leaf;  // the root and two groups fill the stack
    if (depth == 3) deep = leaf;
    parent = group;
  }
  root.Draw(nullptr);
  EXPECT_EQ(shallow->draws, 1);
  // The group at depth 3 finds no room for its matrix, so its whole subtree is skipped, including
  // the group at depth 4.
  EXPECT_EQ(deep->draws, 0);
  // Pushes and pops must stay balanced even when a push is refused; one pop too many or too few
  // would show here or in the world matrix.
  EXPECT_EQ(g_matrixStack.Depth(), 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(g_worldMatrix.m[i], IdentityMatrix.m[i]);
  SetAssertionHandler(nullptr);
}

TEST(HoverSelectorTest, FollowsThePointerAcrossTheRectangles) {
  const RECT rects[] = {{304, 190, 400, 230}, {420, 190, 500, 230}};
  HoverSelector hover;
  hover.Reset();
  // The steps share one selector and depend on their order, since changed compares an answer with
  // the previous one. They also pin the edges: left and top belong to a rectangle, right and
  // bottom do not, so (400, 200) misses the first while (304, 229) hits it.
  struct Step {
    int32_t x, y, want, changed;
  } steps[] = {
      {0, 0, -1, 1},  // the first answer after Reset reports a change even away from every rectangle
      {0, 0, -1, 0},     {430, 200, 1, 1}, {430, 200, 1, 0}, {400, 200, -1, 1},
      {304, 229, 0, 1},  {420, 190, 1, 1}, {500, 230, -1, 1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(hover.Update(rects, 2, s.x, s.y, nullptr), s.want) << s.x << "," << s.y;
    EXPECT_EQ(hover.changed, s.changed) << s.x << "," << s.y;
  }
}

TEST_F(TransformTest, HoverSelectorTakesRectanglesInAViewsCoordinates) {
  DrawView* menu = Add<DrawView>(&root, 300, 100);
  const RECT rects[] = {{0, 0, 50, 20}};
  HoverSelector hover;
  hover.Reset();
  EXPECT_EQ(hover.Update(rects, 1, 310, 110, menu), 0);
  // The selector keeps the pointer in the view's coordinates: 310 - 300.
  EXPECT_EQ(hover.lastX, 10);
  // Taken as a screen point, (10, 10) becomes (-290, -90) in the menu and misses.
  EXPECT_EQ(hover.Update(rects, 1, 10, 10, menu), -1);
}

}  // namespace
