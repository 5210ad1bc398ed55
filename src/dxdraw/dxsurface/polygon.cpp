#include "dxdraw/dxsurface/polygon.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/dxsurface/line_interpolator.h"

namespace DxDraw {
namespace {

// A corner with its texture point.
struct Corner {
  int32_t x, y;
  int32_t u, v;
};

// Where a surface's pixels are read, limited to the surface, so that no texture point of an edge
// reads outside it.
class Pixels {
 public:
  explicit Pixels(const DxSurface* surface)
      : top_(surface ? surface->PixelPtr(0, 0) : nullptr),
        pitch_(surface ? surface->GetSignedStride() : 0),
        bytes_(surface ? surface->GetImageBitCount() / 8 : 0),
        right_(surface ? surface->GetBounds().right - 1 : 0),
        bottom_(surface ? surface->GetBounds().bottom - 1 : 0) {}

  const uint8_t* At(int64_t x, int64_t y) const {
    return Inside(std::clamp<int64_t>(x, 0, right_), std::clamp<int64_t>(y, 0, bottom_));
  }
  // A point known to lie inside.
  const uint8_t* Inside(int64_t x, int64_t y) const { return top_ + y * pitch_ + x * bytes_; }
  // Whether the 16.16 points (u, v) + k (du, dv) for k = 0..steps all lie inside: they move in a
  // straight line, so the two ends tell.
  bool Holds(int64_t u, int64_t v, int32_t steps, int64_t du, int64_t dv) const {
    const auto inside = [&](int64_t x, int64_t y) { return x >= 0 && x <= right_ && y >= 0 && y <= bottom_; };
    return inside(u >> 16, v >> 16) && inside((u + steps * du) >> 16, (v + steps * dv) >> 16);
  }
  explicit operator bool() const { return top_ != nullptr; }

 private:
  const uint8_t* top_;
  int64_t pitch_, bytes_, right_, bottom_;
};

// What every span of one polygon draws through.
struct Drawing {
  DxSurface& target;
  Pixels texture;
  Pixels mask;  // the rule modes' mask, read at the texture point
  RECT clip;    // inside the target
  const BlendParams& block;
  BlendProc kernel;
};

// An edge from corner p to corner q: its x at a row, and the texture point there,
// p + (q - p) * (y - p.y) / (q.y - p.y) with the products in 64 bits.
struct Edge {
  LineInterpolator line;
  Corner p{}, q{};

  void Set(const Corner& from, const Corner& to) {
    p = from;
    q = to;
    line.Set(from.x, from.y, to.x, to.y);
  }
  double Along(int32_t from, int32_t to, int32_t y) const {
    return from + static_cast<double>(int64_t{to - from} * (y - p.y)) / (q.y - p.y);
  }
  double U(int32_t y) const { return Along(p.u, q.u, y); }
  double V(int32_t y) const { return Along(p.v, q.v, y); }
};

int64_t Fixed(double value) { return static_cast<int64_t>(value * 65536); }

// Row y from xa to xb (both included), with the texture points (ua, va) at xa and (ub, vb) at xb
// in 16.16 steps. The steps before the clip's columns are taken at once.
void DrawSpan(const Drawing& d, int32_t y, int32_t xa, int32_t xb, double ua, double va, double ub, double vb) {
  int64_t u = Fixed(ua), v = Fixed(va), du = -1, dv = -1;
  if (xa != xb) {
    du = static_cast<int64_t>((ub - ua) * 65536 / (xb - xa));
    dv = static_cast<int64_t>((vb - va) * 65536 / (xb - xa));
  }
  int32_t step = 1;
  if (xa > xb) {
    step = -1;
    du = -du;
    dv = -dv;
  }
  const int32_t lowest = std::max(std::min(xa, xb), d.clip.left);
  const int32_t highest = std::min(std::max(xa, xb), d.clip.right - 1);
  if (lowest > highest) return;
  const int32_t first = step > 0 ? lowest : highest, last = step > 0 ? highest : lowest;
  const int64_t skipped = int64_t{first - xa} * step;
  u += skipped * du;
  v += skipped * dv;
  uint8_t* dest = d.target.PixelPtr(first, y);
  const int32_t destStep = step * d.target.GetImageBitCount() / 8;
  const int32_t steps = (last - first) * step;
  const BlendProc kernel = d.kernel;
  const BlendParams* block = &d.block;
  // With or without a mask, and with or without limits to keep the texture points inside.
  const auto walk = [&](auto withMask, auto texel) {
    for (int32_t n = steps;; --n) {
      const int64_t tx = u >> 16, ty = v >> 16;
      kernel(dest, texel(d.texture, tx, ty), withMask ? texel(d.mask, tx, ty) : nullptr, 1, block, 0, 0, 0, 1);
      if (n == 0) return;
      u += du;
      v += dv;
      dest += destStep;
    }
  };
  const auto inside = [](const Pixels& p, int64_t x, int64_t y) { return p.Inside(x, y); };
  const auto limited = [](const Pixels& p, int64_t x, int64_t y) { return p.At(x, y); };
  const bool holds = d.texture.Holds(u, v, steps, du, dv) && (!d.mask || d.mask.Holds(u, v, steps, du, dv));
  if (d.mask) return holds ? walk(std::true_type{}, inside) : walk(std::true_type{}, limited);
  holds ? walk(std::false_type{}, inside) : walk(std::false_type{}, limited);
}

// Spans from edge a to edge b over rows from..to (both included) inside the clip, unless an edge
// is horizontal.
void DrawRows(const Drawing& d, const Edge& a, const Edge& b, int32_t from, int32_t to) {
  if (a.line.IsHorizontal() || b.line.IsHorizontal()) return;
  for (int32_t y = std::max(from, d.clip.top); y <= std::min(to, d.clip.bottom - 1); ++y)
    DrawSpan(d, y, a.line.XAtY(y), b.line.XAtY(y), a.U(y), a.V(y), b.U(y), b.V(y));
}

// Top to middle and middle to bottom, each against the long edge; the bottom row stays undrawn.
void DrawTriangleRows(const Drawing& d, Corner top, Corner middle, Corner bottom) {
  if (middle.y < top.y) std::swap(top, middle);
  if (bottom.y < middle.y) std::swap(middle, bottom);
  if (middle.y < top.y) std::swap(top, middle);
  Edge a, b;
  b.Set(top, bottom);
  a.Set(top, middle);
  DrawRows(d, a, b, top.y, middle.y - 1);
  a.Set(middle, bottom);
  DrawRows(d, a, b, middle.y, bottom.y - 1);
}

// Two chains from the highest corner, one forward and one backward around the polygon; each of at
// most three segments ends at the nearer next corner, whose chain then moves on.
void DrawQuadRows(const Drawing& d, const Corner (&c)[4]) {
  int start = 0;
  for (int i = 1; i < 4; ++i)
    if (c[i].y < c[start].y) start = i;
  int current1 = start, next1 = (start + 1) % 4, current2 = start, next2 = (start + 3) % 4;
  int32_t y = c[start].y;
  Edge a, b;
  for (int segment = 0; segment < 3; ++segment) {
    const bool firstEnds = c[next1].y <= c[next2].y;
    const int32_t end = firstEnds ? c[next1].y : c[next2].y;
    a.Set(c[current1], c[next1]);
    b.Set(c[current2], c[next2]);
    DrawRows(d, a, b, y, end);
    if (firstEnds) {
      current1 = next1;
      next1 = (next1 + 1) % 4;
    } else {
      current2 = next2;
      next2 = (next2 + 3) % 4;
    }
    y = end;
  }
}

}  // namespace

int32_t DrawPolygon(DxSurface& target, int32_t count, const PolygonPoint* corners, const DxSurface* texture,
                    const PolygonPoint* texturePoints, const RECT* clip, const BlendParams& block,
                    const std::array<BlendProc, kBlendTableSize>& kernels) {
  const uint32_t index = block.flags & kBlendIndexMask;
  const BlendProc kernel = index < kBlendTableSize ? kernels[index] : nullptr;
  if (!kernel || (count != 3 && count != 4) || !corners || !texturePoints) return 0;
  const int32_t bitCount = target.GetImageBitCount();
  const bool readsMask = ReadsRuleMask(block.flags);
  const DxSurface* mask = readsMask ? block.maskSurface : nullptr;
  if (!HasPixelsOfDepth(texture, bitCount) || (readsMask && !HasPixelsOfDepth(mask, bitCount))) return 0;

  const Drawing d{target, Pixels(texture), Pixels(mask),
                  clip ? IntersectRects(*clip, target.GetBounds()) : target.GetBounds(), block, kernel};
  Corner c[4]{};
  RECT box{corners[0].x, corners[0].y, corners[0].x + 1, corners[0].y + 1};
  for (int32_t i = 0; i < count; ++i) {
    c[i] = Corner{corners[i].x, corners[i].y, texturePoints[i].x, texturePoints[i].y};
    box = UnionRects(box, RECT{c[i].x, c[i].y, c[i].x + 1, c[i].y + 1});
  }
  if (count == 3) DrawTriangleRows(d, c[0], c[1], c[2]);
  else DrawQuadRows(d, c);
  const RECT dirty = IntersectRects(box, d.clip);
  target.AddDirty(&dirty);
  return 1;
}

}  // namespace DxDraw
