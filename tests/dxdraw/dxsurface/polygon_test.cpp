/*
 * Draws textured triangles and quads and compares the pixels with a second rasteriser kept in the
 * test. The model splits a shape into row ranges between two edges, turns each row into a span and
 * records the texture points each pixel took. Textures hold their own coordinates as texel values,
 * so a wrong pixel tells which texel was read. Further cases count repeated writes with an adding
 * blend and check how the blend block is prepared, which draws are refused and how far-reaching
 * coordinates are held to the surfaces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/dxsurface/surface_fixture.h"
#include "dxdraw/kernels/blend_proc.h"

namespace {

using namespace surface_test;
using DxDraw::PolygonPoint;

// The rasteriser's rules written out pixel by pixel: which target pixel takes which texture point,
// in drawing order, walking every span whole and keeping the pixels inside the clip.
class Model {
 public:
  Model(RECT clip, int textureWidth, int textureHeight) : clip_(clip), width_(textureWidth), height_(textureHeight) {}

  // Sorts the corners by y with three strict compare-and-swap steps, so corners on the same row
  // keep their given order. The long edge from top to bottom bounds both halves, and each half
  // stops one row short of its lower corner: the middle row belongs to the lower half alone, and
  // the bottom row is not drawn.
  void Triangle(std::vector<PolygonPoint> c, std::vector<PolygonPoint> t) {
    std::vector<int> order = {0, 1, 2};
    if (c[1].y < c[0].y) std::swap(order[0], order[1]);
    if (c[2].y < c[order[1]].y) std::swap(order[1], order[2]);
    if (c[order[1]].y < c[order[0]].y) std::swap(order[0], order[1]);
    const int top = order[0], middle = order[1], bottom = order[2];
    Rows(c, t, top, middle, top, bottom, c[top].y, c[middle].y - 1);
    Rows(c, t, middle, bottom, top, bottom, c[middle].y, c[bottom].y - 1);
  }

  // Walks down from the topmost corner, the first one on a tie, with edge a going forward through
  // the corners and edge b backward. Each segment ends at the nearer of the two next corners and
  // includes that row; the next segment starts on it again, so a shared row can be drawn more than
  // once.
  void Quad(std::vector<PolygonPoint> c, std::vector<PolygonPoint> t) {
    int start = 0;
    for (int i = 1; i < 4; ++i)
      if (c[i].y < c[start].y) start = i;
    int a = start, an = (start + 1) % 4, b = start, bn = (start + 3) % 4;
    int y = c[start].y;
    for (int segment = 0; segment < 3; ++segment) {
      const bool first = c[an].y <= c[bn].y;
      const int end = first ? c[an].y : c[bn].y;
      Rows(c, t, a, an, b, bn, y, end);
      if (first) a = an, an = (an + 1) % 4;
      else b = bn, bn = (bn + 3) % 4;
      y = end;
    }
  }

  // The texture points each pixel took, in order.
  const std::map<std::pair<int, int>, std::vector<std::pair<int, int>>>& Writes() const { return writes_; }

 private:
  // The cast truncates towards zero, so negative positions move right: the clipped triangle's edge
  // from (-5, -3) to (8, 25) lies at -2.68 on row 2 and gives -2.
  static int XAt(const PolygonPoint& p, const PolygonPoint& q, int y) {
    if (p.y == q.y) return p.x;
    return static_cast<int>(p.x + (y - p.y) * (static_cast<double>(q.x - p.x) / (q.y - p.y)));
  }
  // The product is formed whole in 64 bits before the division, and the fraction is kept, unlike
  // in XAt, for the fixed-point start of the span.
  static double Along(int from, int to, const PolygonPoint& p, const PolygonPoint& q, int y) {
    return from + static_cast<double>(static_cast<int64_t>(to - from) * (y - p.y)) / (q.y - p.y);
  }

  void Rows(const std::vector<PolygonPoint>& c, const std::vector<PolygonPoint>& t, int a0, int a1, int b0, int b1,
            int from, int to) {
    // An edge of no height bounds no rows and would divide by zero in Along. The square's first
    // and last segments end here, which is why its rows are drawn once.
    if (c[a0].y == c[a1].y || c[b0].y == c[b1].y) return;
    // Both limits are inclusive, hence the clip's bottom less one. Each row is computed from the
    // corners and not stepped from the row above, so cutting rows off the top does not shift those
    // that remain.
    for (int y = std::max(from, clip_.top); y <= std::min(to, clip_.bottom - 1); ++y)
      Span(y, XAt(c[a0], c[a1], y), XAt(c[b0], c[b1], y), Along(t[a0].x, t[a1].x, c[a0], c[a1], y),
           Along(t[a0].y, t[a1].y, c[a0], c[a1], y), Along(t[b0].x, t[b1].x, c[b0], c[b1], y),
           Along(t[b0].y, t[b1].y, c[b0], c[b1], y));
  }

  // Walks from edge a to edge b in 16.16 fixed point, with both ends drawn. A one-pixel span
  // leaves the loop before its steps are added, so the -1 they start with has no effect.
  void Span(int y, int xa, int xb, double ua, double va, double ub, double vb) {
    int64_t u = static_cast<int64_t>(ua * 65536), v = static_cast<int64_t>(va * 65536), du = -1, dv = -1;
    if (xa != xb) {
      du = static_cast<int64_t>((ub - ua) * 65536 / (xb - xa));
      dv = static_cast<int64_t>((vb - va) * 65536 / (xb - xa));
    }
    const int step = xa > xb ? -1 : 1;
    // The steps were divided by a signed distance and so are per pixel to the right; walking left
    // needs the opposite sign. Row 0 of the flat-topped triangle runs from x 10 to 0 with u from
    // 10 to 0: du is 65536 and becomes -65536.
    if (step < 0) du = -du, dv = -dv;
    // Pixels outside the clip are walked too, because u and v must have taken each truncated step
    // by the time the span enters the clip.
    for (int x = xa;; x += step, u += du, v += dv) {
      if (x >= clip_.left && x < clip_.right)
        writes_[{x, y}].push_back({static_cast<int>(std::clamp<int64_t>(u >> 16, 0, width_ - 1)),
                                   static_cast<int>(std::clamp<int64_t>(v >> 16, 0, height_ - 1))});
      if (x == xb) break;
    }
  }

  RECT clip_;
  int width_, height_;
  std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> writes_;
};

struct Shape {
  const char* name;
  std::vector<PolygonPoint> corners;
  std::vector<PolygonPoint> texture;
  RECT clip;  // inside the 24 x 20 target
};

// RowsDrawnAndRedrawn picks shapes 0, 4 and 5 by index, so new shapes belong at the end.
const Shape kShapes[] = {
    {"flat top", {{0, 0}, {10, 0}, {0, 10}}, {{0, 0}, {10, 0}, {0, 10}}, {0, 0, 24, 20}},
    {"flat bottom", {{5, 1}, {0, 11}, {12, 11}}, {{3, 0}, {0, 14}, {15, 15}}, {0, 0, 24, 20}},
    {"spans walking left", {{14, 0}, {2, 6}, {20, 15}}, {{15, 2}, {0, 9}, {9, 15}}, {0, 0, 24, 20}},
    {"corners clipped", {{-5, -3}, {30, 4}, {8, 25}}, {{0, 0}, {15, 1}, {4, 15}}, {2, 2, 18, 15}},
    {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0, 24, 20}},
    {"diamond", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {0, 0, 24, 20}},
    {"quad backwards", {{3, 1}, {1, 12}, {17, 14}, {20, 3}}, {{15, 0}, {15, 15}, {0, 15}, {0, 0}}, {0, 0, 24, 20}},
    {"quad clipped", {{-6, 4}, {12, -9}, {30, 8}, {9, 26}}, {{0, 0}, {15, 0}, {15, 15}, {0, 15}}, {3, 5, 21, 16}},
};

// Texels that say where they were read: x in bits 5-9 (or 12-23), y in bits 0-4 (or 0-11).
uint32_t Texel32(int x, int y) { return static_cast<uint32_t>(x << 12 | y); }
uint16_t Texel16(int x, int y) { return static_cast<uint16_t>(x << 5 | y); }

class Polygon : public SurfaceTest {
 protected:
  // Three corners make a triangle and any other number goes to the quad, so a shape needs three or
  // four corners and as many texture points.
  static int32_t Draw(DxDraw::DxSurface& target, const Shape& shape, DxDraw::DxSurface* texture, const RECT* clip,
                      const BlendParams* params) {
    return shape.corners.size() == 3
               ? target.DrawTriangle(shape.corners.data(), texture, shape.texture.data(), clip, params)
               : target.DrawQuad(shape.corners.data(), texture, shape.texture.data(), clip, params);
  }

  // Draws the shape with a plain copy on a target of the depth and compares every pixel with the
  // model's last write, the dirty rectangle with the corners' box inside the clip.
  static void ExpectShapeDrawn(int bitCount, const Shape& shape) {
    SurfaceRef texture = bitCount == 32 ? Make32(16, 16, Texel32) : Make16(16, 16, Texel16);
    // All ones cannot be a texel of these 16 x 16 textures, whose largest values are 0xF00F and
    // 0x01EF, so an undrawn pixel is told from a drawn one.
    const uint32_t background = bitCount == 32 ? 0xFFFFFFFFu : 0xFFFFu;
    SurfaceRef target = bitCount == 32 ? Make32(24, 20, [&](int, int) { return background; })
                                       : Make16(24, 20, [&](int, int) { return static_cast<uint16_t>(background); });
    EXPECT_EQ(Draw(*target, shape, texture.get(), &shape.clip, nullptr), 1) << shape.name;
    Model model(shape.clip, 16, 16);
    if (shape.corners.size() == 3) model.Triangle(shape.corners, shape.texture);
    else model.Quad(shape.corners, shape.texture);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 24; ++x) {
        const auto write = model.Writes().find({x, y});
        uint32_t expected = background;
        if (write != model.Writes().end()) {
          // A plain copy overwrites, so of the points recorded for a pixel just the last is still
          // visible.
          const auto [tx, ty] = write->second.back();
          expected = bitCount == 32 ? Texel32(tx, ty) : Texel16(tx, ty);
        }
        const uint32_t got = bitCount == 32 ? Pixel32(*target, x, y) : Pixel16(*target, x, y);
        ASSERT_EQ(got, expected) << shape.name << " " << bitCount << " bits at " << x << "," << y;
      }
    // Right and bottom are exclusive, so each corner counts as a one-pixel rectangle. The box
    // covers the corners and not the rows drawn: the flat-topped triangle marks rows 0 to 10 dirty
    // although row 10 stays untouched.
    RECT box{shape.corners[0].x, shape.corners[0].y, shape.corners[0].x + 1, shape.corners[0].y + 1};
    for (const PolygonPoint& p : shape.corners) box = UnionRects(box, RECT{p.x, p.y, p.x + 1, p.y + 1});
    EXPECT_TRUE(SameRect(target->GetDirty(), IntersectRects(box, shape.clip))) << shape.name;
  }

  // How often each pixel of a 32-bit target was written: the adding mode counts in blue.
  static std::vector<std::vector<int>> Counts(const Shape& shape) {
    // A texel of 1 added at level 256 raises blue by 1 per write, from a target that starts at 0,
    // so the low byte is the number of writes while that stays below 256.
    SurfaceRef one = Make32(16, 16, [](int, int) { return 1u; });
    SurfaceRef target = Make32(24, 20, [](int, int) { return 0u; });
    BlendParams add{};
    add.flags = BlendAdd;
    add.level = 256;
    Draw(*target, shape, one.get(), nullptr, &add);
    std::vector<std::vector<int>> counts(20, std::vector<int>(24));
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 24; ++x) counts[y][x] = static_cast<int>(Pixel32(*target, x, y) & 0xFF);
    return counts;
  }
};

TEST_F(Polygon, ShapesMatchTheModelOnBothDepths) {
  for (int bitCount : {16, 32})
    for (const Shape& shape : kShapes) ExpectShapeDrawn(bitCount, shape);
}

// The cases the design names: a flat-topped triangle leaves its bottom row, the square draws each
// row once and the diamond its middle row three times.
TEST_F(Polygon, RowsDrawnAndRedrawn) {
  const auto triangle = Counts(kShapes[0]);
  for (int x = 0; x <= 10; ++x) EXPECT_EQ(triangle[0][x], 1) << x;
  EXPECT_EQ(triangle[0][11], 0);
  for (int x = 0; x < 24; ++x) EXPECT_EQ(triangle[10][x], 0) << x;
  EXPECT_EQ(triangle[9][0], 1);

  const auto square = Counts(kShapes[4]);
  for (int y = 0; y <= 10; ++y)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(square[y][x], x <= 10 ? 1 : 0) << x << "," << y;
  EXPECT_EQ(square[11][0], 0);

  const auto diamond = Counts(kShapes[5]);
  // The first segment ends on row 5, where both side corners lie, the second consists of that row
  // alone and the third starts on it. Row 10 closes the last segment and is drawn, where a
  // triangle would leave it out.
  EXPECT_EQ(diamond[5][5], 3);
  EXPECT_EQ(diamond[4][5], 1);
  EXPECT_EQ(diamond[10][5], 1);
  EXPECT_EQ(diamond[0][5], 1);
}

// A block like the blit's: all ones for the 32-bit colour mask without the colour-key flag, bit 15
// in the 16-bit AND mask, and the rule inversion gone before the kernel picks its loop.
TEST_F(Polygon, BlockIsPreparedAsTheBlitPreparesIt) {
  const std::vector<PolygonPoint> square = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  SurfaceRef texture32 = Make32(4, 4, [](int, int) { return 0x40123456u; });
  SurfaceRef target32 = Make32(4, 4, [](int, int) { return 0u; });
  BlendParams copy{};
  copy.colorMask = 0;  // not read without the colour-key flag
  EXPECT_EQ(target32->DrawQuad(square.data(), texture32.get(), square.data(), nullptr, &copy), 1);
  EXPECT_EQ(Pixel32(*target32, 1, 1), 0x40123456u);
  copy.flags = BlendFlagColorKey;
  copy.colorMask = 0x0000FF00;
  target32->DrawQuad(square.data(), texture32.get(), square.data(), nullptr, &copy);
  // 0x123456 & 0x00FF00 leaves 0x003400, while the top byte 0x40 is not masked.
  EXPECT_EQ(Pixel32(*target32, 1, 1), 0x40003400u);

  SurfaceRef texture16 = Make16(4, 4, [](int x, int) { return static_cast<uint16_t>(x == 1 ? 0x8123 : 0x0456); });
  SurfaceRef target16 = Make16(4, 4, [](int, int) { return uint16_t{0x7FFF}; });
  BlendParams flagged{};
  flagged.flags = BlendFlagSourceAlpha | BlendFlagInvertRule;  // skips flagged texels once the inversion is gone
  EXPECT_EQ(target16->DrawQuad(square.data(), texture16.get(), square.data(), nullptr, &flagged), 1);
  EXPECT_EQ(Pixel16(*target16, 0, 1), 0x0456);
  EXPECT_EQ(Pixel16(*target16, 1, 1), 0x7FFF);
  BlendParams andMask{};
  andMask.flags = BlendAndMask;
  andMask.colorMask = 0x000F;
  target16->DrawQuad(square.data(), texture16.get(), square.data(), nullptr, &andMask);
  // 0x8123 & (0x000F | 0x8000) is 0x8003; without the added bit it would be 0x0003.
  EXPECT_EQ(Pixel16(*target16, 1, 2), 0x8003);
}

TEST_F(Polygon, RefusesWhatNoKernelCanDraw) {
  const std::vector<PolygonPoint> triangle = {{0, 0}, {3, 0}, {0, 3}};
  SurfaceRef texture32 = Make32(4, 4, [](int, int) { return 0x00FFFFFFu; });
  SurfaceRef texture16 = Make16(4, 4, [](int, int) { return uint16_t{0x7FFF}; });
  SurfaceRef target = Make32(4, 4, [](int, int) { return 0u; });
  BlendParams params{};
  params.flags = BlendTranslucent;  // a 16-bit mode only
  EXPECT_EQ(target->DrawTriangle(triangle.data(), texture32.get(), triangle.data(), nullptr, &params), 0);
  params.flags = 0xC0;  // beyond the tables
  EXPECT_EQ(target->DrawTriangle(triangle.data(), texture32.get(), triangle.data(), nullptr, &params), 0);
  EXPECT_EQ(target->DrawTriangle(triangle.data(), texture16.get(), triangle.data(), nullptr, nullptr), 0);  // depth
  EXPECT_EQ(target->DrawTriangle(triangle.data(), nullptr, triangle.data(), nullptr, nullptr), 0);
  params.flags = BlendRule;  // no mask
  params.level = 300;
  EXPECT_EQ(target->DrawTriangle(triangle.data(), texture32.get(), triangle.data(), nullptr, &params), 0);
  // A refusal must come before any drawing: after all of them the pixel is still 0 and nothing is
  // marked dirty.
  EXPECT_EQ(Pixel32(*target, 0, 0), 0u);
  EXPECT_TRUE(SameRect(target->GetDirty(), RECT{0, 0, 0, 0}));
}

// Texture points beyond the texture read its edge, the rule mask likewise at its own size, a clip
// beyond the target is cut to it, and corners far outside draw the target whole.
TEST_F(Polygon, NothingIsReadOrWrittenOutsideASurface) {
  SurfaceRef texture = Make32(4, 4, Texel32);
  SurfaceRef mask = Make32(2, 2, [](int x, int) { return x == 0 ? 0u : 255u; });
  SurfaceRef target = Make32(8, 8, [](int, int) { return 0xFFFFFFFFu; });
  const std::vector<PolygonPoint> square = {{0, 0}, {7, 0}, {7, 7}, {0, 7}};
  // Over pixels 0 to 7 the texture points run from -20 to 30, so both ends lie beyond the 4 x 4
  // texture and are held at 0 and 3.
  const std::vector<PolygonPoint> beyond = {{-20, -20}, {30, -20}, {30, 30}, {-20, 30}};
  const RECT wide{-100, -100, 100, 100};
  EXPECT_EQ(target->DrawQuad(square.data(), texture.get(), beyond.data(), &wide, nullptr), 1);
  EXPECT_EQ(Pixel32(*target, 0, 0), Texel32(0, 0));
  EXPECT_EQ(Pixel32(*target, 7, 7), Texel32(3, 3));
  EXPECT_EQ(Pixel32(*target, 7, 0), Texel32(3, 0));
  EXPECT_TRUE(SameRect(target->GetDirty(), RECT{0, 0, 8, 8}));

  BlendParams rule{};
  rule.flags = BlendRule;
  rule.level = 256;  // mask 255 shows the texture, mask 0 keeps the target
  rule.maskSurface = mask.get();
  SurfaceRef ruled = Make32(8, 8, [](int, int) { return 0xFFFFFFFFu; });
  const std::vector<PolygonPoint> texturePoints = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  EXPECT_EQ(ruled->DrawQuad(square.data(), texture.get(), texturePoints.data(), nullptr, &rule), 1);
  // The top byte is masked off, since just the colour is compared. Pixel 7 reads texture column 3,
  // which the two-column mask holds at its column 1, value 255, so the texture shows.
  EXPECT_EQ(Pixel32(*ruled, 0, 0) & 0xFFFFFF, 0xFFFFFFu);              // mask column 0
  EXPECT_EQ(Pixel32(*ruled, 7, 7) & 0xFFFFFF, Texel32(3, 3) & 0xFFFFFF);  // mask column 1, past its edge

  SurfaceRef far = Make32(8, 8, [](int, int) { return 0xFFFFFFFFu; });
  // The texture range of 65535 is about 4.29 billion in 16.16 fixed point, more than a signed
  // 32-bit number holds.
  const std::vector<PolygonPoint> huge = {{-32000, -32000}, {32000, -32000}, {32000, 32000}, {-32000, 32000}};
  const std::vector<PolygonPoint> hugeTexture = {{-32768, -32768}, {32767, -32768}, {32767, 32767}, {-32768, 32767}};
  EXPECT_EQ(far->DrawQuad(huge.data(), texture.get(), hugeTexture.data(), nullptr, nullptr), 1);
  // No texel of this texture is all ones, so a pixel that still is was not drawn.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_NE(Pixel32(*far, x, y), 0xFFFFFFFFu) << x << "," << y;
}

}  // namespace
