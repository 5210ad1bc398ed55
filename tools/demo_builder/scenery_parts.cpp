/*
 * Paints the pieces of a scene with QPainter, taking places, sizes and shades from a Dice built on
 * the caller's seed. In daylight houses and lamps are drawn whole; for evening and night they add
 * only their glow, for a layer laid over the day picture. House windows depend on that picture
 * twice over: the light pass repeats the day pass's draws to find the same windows, then reads the
 * day picture's pixels to see which are still in view. The night stars are masked by the same
 * picture, so it has to be finished before either light layer is painted.
 */
#include "tools/demo_builder/scenery_parts.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

#include "tools/demo_builder/painting.h"

namespace demo {
namespace {

constexpr double kPi = std::numbers::pi;

const QColor kWindowGlow(255, 206, 120);
// This colour does two jobs: PaintHouses fills the day windows with it, and the light passes
// search the day picture for it. Both uses must keep sharing one constant, or no window would be
// recognised and lit.
const QColor kDayWindow(92, 118, 140);

// Tells whether the day picture still has the given colour at a point, to the nearest pixel. A
// null picture or a point outside it counts as not showing. The three channel differences are
// summed and must stay under 12: against (92, 118, 140) a pixel of (95, 120, 143) differs by 3 + 2
// + 3 = 8 and passes.
bool Shows(const QImage* day, QPointF at, QColor colour) {
  if (!day || !day->rect().contains(at.toPoint())) return false;
  const QColor seen = day->pixelColor(at.toPoint());
  return std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green()) +
             std::abs(seen.blue() - colour.blue()) < 12;
}

// A sky pixel of the day pictures is clearly bluer than it is red.
bool IsSky(QRgb pixel) { return qBlue(pixel) - qRed(pixel) > 40 && qAlpha(pixel) == 255; }

}  // namespace

void PaintDaySky(QPainter& painter, const QRectF& box) {
  FillVertical(painter, box, {{0, QColor(96, 158, 224)}, {0.65, QColor(178, 212, 242)}, {1, QColor(232, 238, 240)}});
}

// Each cloud is six faint puffs scattered across one width. A puff at alpha 60 barely shows by
// itself, and the cloud grows whiter where puffs overlap.
void PaintClouds(QPainter& painter, const QRectF& area, int count, uint32_t seed) {
  Dice dice(seed);
  painter.save();
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const QPointF centre(dice.Uniform(area.left(), area.right()), dice.Uniform(area.top(), area.bottom()));
    const double width = dice.Uniform(60, 150);
    for (int puff = 0; puff < 6; ++puff) {
      const double dx = dice.Uniform(-width / 2, width / 2);
      const double r = dice.Uniform(width / 6, width / 3.2);
      painter.setBrush(QColor(255, 255, 255, 60));
      // The centre is lifted by 0.3 r while the half height is 0.75 r, so a puff rises 1.05 r
      // above the cloud's line but hangs only 0.45 r below it, which gives the cloud a flatter
      // base.
      painter.drawEllipse(QPointF(centre.x() + dx, centre.y() - r * 0.3), r * 1.2, r * 0.75);
    }
  }
  painter.restore();
}

// The count is the number of tries, not of stars, because some tries are dropped on the way down
// the area. The area needs a height above zero, as the position is divided by it.
void PaintStars(QPainter& painter, const QRectF& area, int count, uint32_t seed) {
  Dice dice(seed);
  painter.save();
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const QPointF at(dice.Uniform(area.left(), area.right()), dice.Uniform(area.top(), area.bottom()));
    // Fewer stars low in the sky, where the town's light washes them out.
    const double height = (at.y() - area.top()) / area.height();
    // Height runs from 0 at the top of the area to 1 at its bottom, so the chance of dropping a
    // star grows from nothing to 0.7; halfway down it is 0.35.
    if (dice.Chance(height * 0.7)) continue;
    const double r = dice.Chance(0.08) ? dice.Uniform(1.4, 2.0) : dice.Uniform(0.5, 1.1);
    const int alpha = dice.Int(140, 255);
    // Small stars end at 1.1 and large ones start at 1.4, so this test picks out just the large
    // ones for a halo.
    if (r > 1.3) DrawGlow(painter, at, r * 4, QColor(200, 220, 255, 70));
    painter.setBrush(QColor(255, 250, 235, alpha));
    painter.drawEllipse(at, r, r);
  }
  painter.restore();
}

// The outline is closed along the bottom of the screen, so the hills fill everything below their
// tops; whatever stands in front has to be painted afterwards.
void PaintHills(QPainter& painter, double baseY, double amplitude, QColor colour, uint32_t seed) {
  Dice dice(seed);
  const double phase = dice.Uniform(0, 2 * kPi);
  const double waves = dice.Uniform(1.5, 2.5);
  QPainterPath path(QPointF(0, kScreenHeight));
  for (int x = 0; x <= kScreenWidth; x += 10) {
    const double t = x / static_cast<double>(kScreenWidth);
    // The two weights add up to 1, so the tops stay within amplitude of baseY either way. The
    // second sine runs 2.55 times as fast as the first and has its own phase, which keeps the
    // ridge from looking like a plain repeating wave.
    const double y = baseY - amplitude * (0.6 * std::sin(t * waves * 2 * kPi + phase) +
                                          0.4 * std::sin(t * waves * 5.1 * kPi + phase * 1.7));
    path.lineTo(x, y);
  }
  path.lineTo(kScreenWidth, kScreenHeight);
  path.closeSubpath();
  painter.save();
  painter.setPen(Qt::NoPen);
  // The gradient starts at the highest point a top can reach, so the shading does not depend on
  // where this seed's tops happen to fall.
  painter.setBrush(VerticalGradient(baseY - amplitude, baseY + 60, {{0, colour}, {1, colour.darker(115)}}));
  painter.drawPath(path);
  painter.restore();
}

// Walks from left to right, rolling one house after another until the row is full. A light pass
// must get the same row values as the day pass, since every position comes from the seed and the
// order of the draws. The scale must be above zero: sizes are divided by it, and x moves on only
// by scaled amounts.
void PaintHouses(QPainter& painter, const HouseRow& row, Light light, const QImage* day) {
  static const QColor kWalls[] = {{241, 230, 208}, {236, 214, 204}, {214, 224, 232}, {246, 243, 236}, {226, 218, 196}};
  static const QColor kRoofs[] = {{168, 82, 62}, {86, 98, 128}, {122, 92, 70}, {64, 84, 96}};
  Dice dice(row.seed);
  painter.save();
  // The last house may start just before the right end and run past it, so the clip cuts it there.
  // The extra unit at the bottom leaves room for the wall's outline on the ground line.
  painter.setClipRect(QRectF(row.left, 0, row.right - row.left, row.bottom + 1));
  for (double x = row.left; x < row.right;) {
    // The draws from here to the roof height are made in every light, even though walls and roofs
    // are painted only by day. Moving one into the day branch would shift all later draws, and the
    // lit windows would miss the painted ones.
    const double width = dice.Uniform(80, 130) * row.scale;
    const double height = dice.Uniform(row.lowest, row.highest) * row.scale;
    const QColor wall = kWalls[dice.Int(0, 4)];
    const QColor roof = kRoofs[dice.Int(0, 3)];
    const bool gable = dice.Chance(0.6);
    const double roofHeight = (gable ? dice.Uniform(26, 40) : 10) * row.scale;
    const QRectF body(x, row.bottom - height, width, height);
    // One column for each 34 scaled units of width and one floor for each 48 of height, rounded
    // down: at scale 1 a house 100 wide and 150 high gets 2 columns and 3 floors. The minimum of 1
    // also keeps the divisions below from dividing by zero.
    const int columns = std::max(1, static_cast<int>(width / (34 * row.scale)));
    const int floors = std::max(1, static_cast<int>(height / (48 * row.scale)));
    const double windowW = 13 * row.scale, windowH = 18 * row.scale;
    if (light == Light::kDay) {
      painter.setPen(QPen(wall.darker(135), 1));
      painter.setBrush(VerticalGradient(body.top(), body.bottom(), {{0, wall}, {1, wall.darker(112)}}));
      painter.drawRect(body);
      painter.setPen(Qt::NoPen);
      painter.setBrush(roof);
      if (gable) {
        QPainterPath path(QPointF(x - 6 * row.scale, body.top()));
        path.lineTo(x + width / 2, body.top() - roofHeight);
        path.lineTo(x + width + 6 * row.scale, body.top());
        path.closeSubpath();
        painter.drawPath(path);
      } else {
        painter.drawRect(QRectF(x - 4 * row.scale, body.top() - roofHeight, width + 8 * row.scale, roofHeight));
      }
    }
    for (int f = 0; f < floors; ++f) {
      for (int c = 0; c < columns; ++c) {
        // Windows are centred in equal columns and start 0.35 of the way down each floor. In a
        // house 100 wide with 2 columns the centres lie at 25 and 75, so windows 13 wide start at
        // 18.5 and 68.5.
        const double wx = x + (c + 0.5) * width / columns - windowW / 2;
        const double wy = body.top() + (f + 0.35) * height / floors;
        const QRectF window(wx, wy, windowW, windowH);
        // Rolled in daylight too, where the result is not used, so that the day pass and the light
        // passes take the same steps through the dice.
        const bool lit = dice.Chance(light == Light::kNight ? 0.7 : 0.35);
        if (light == Light::kDay) {
          painter.setPen(QPen(wall.darker(160), 1));
          painter.setBrush(kDayWindow);
          painter.drawRect(window);
        } else if (lit && Shows(day, window.center(), kDayWindow)) {
          DrawGlow(painter, window.center(), windowH * 1.6, WithAlpha(kWindowGlow, light == Light::kNight ? 110 : 50));
          painter.setPen(Qt::NoPen);
          painter.setBrush(WithAlpha(kWindowGlow, light == Light::kNight ? 235 : 150));
          painter.drawRect(window);
        }
      }
    }
    // The gap is the last draw of a house and sets where the next one starts, so one extra draw
    // anywhere above would move the rest of the row.
    x += width + dice.Uniform(2, 10) * row.scale;
  }
  painter.restore();
}

// Ripples are short level strokes that grow with depth, which runs from 0 at the far edge to 1 at
// the near one: the length factor goes from 0.4 to 1.4 and the pen from 1 to 2.5 wide.
void PaintWater(QPainter& painter, const QRectF& box, QColor top, QColor bottom, uint32_t seed) {
  FillVertical(painter, box, {{0, top}, {1, bottom}});
  Dice dice(seed);
  painter.save();
  for (int i = 0; i < 260; ++i) {
    const double y = dice.Uniform(box.top() + 2, box.bottom());
    const double depth = (y - box.top()) / box.height();
    const double length = dice.Uniform(10, 40) * (0.4 + depth);
    // Starting up to 20 to the left of the box lets some strokes enter across its left edge, so
    // the edge does not show as a line of stroke ends.
    const double x = dice.Uniform(box.left() - 20, box.right());
    painter.setPen(QPen(QColor(255, 255, 255, dice.Int(30, 90)), 1 + depth * 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(x, y), QPointF(x + length, y));
  }
  painter.restore();
}

// The foot is the middle of the trunk's base. Size is not the full height: the highest puff may be
// centred one size up and reach 0.29 of a size further.
void PaintRoundTree(QPainter& painter, QPointF foot, double size, QColor leaves, uint32_t seed) {
  Dice dice(seed);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(96, 70, 52));
  painter.drawRect(QRectF(foot.x() - size * 0.06, foot.y() - size * 0.55, size * 0.12, size * 0.55));
  for (int i = 0; i < 9; ++i) {
    // The trunk ends at 0.55 of the size and puffs are centred from 0.6 upwards, so the low ones
    // hang over its top and join crown and trunk.
    const QPointF at(foot.x() + dice.Uniform(-0.35, 0.35) * size, foot.y() - size * dice.Uniform(0.6, 1.0));
    const double r = size * dice.Uniform(0.22, 0.32);
    // Each puff has its own light top and dark underside, which keeps it distinct from its
    // neighbours of the same colour.
    painter.setBrush(VerticalGradient(at.y() - r, at.y() + r, {{0, leaves.lighter(125)}, {1, leaves.darker(125)}}));
    painter.drawEllipse(at, r, r * 0.9);
  }
  painter.restore();
}

// Draws a leaning trunk, then 70 hanging strands over it. The height is that of the crown, from
// which strands start up to 0.45 of the height to either side.
void PaintWillow(QPainter& painter, QPointF foot, double height, uint32_t seed) {
  Dice dice(seed);
  painter.save();
  QPainterPath trunk(QPointF(foot.x() - 10, foot.y()));
  trunk.cubicTo(foot.x() - 4, foot.y() - height * 0.5, foot.x() + 14, foot.y() - height * 0.7, foot.x() + 6,
                foot.y() - height);
  trunk.lineTo(foot.x() + 16, foot.y() - height);
  trunk.cubicTo(foot.x() + 24, foot.y() - height * 0.7, foot.x() + 8, foot.y() - height * 0.4, foot.x() + 12, foot.y());
  trunk.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(92, 72, 56));
  painter.drawPath(trunk);
  const QPointF crown(foot.x() + 10, foot.y() - height);
  for (int i = 0; i < 70; ++i) {
    const double spread = dice.Uniform(-1, 1);
    const QPointF start(crown.x() + spread * height * 0.45, crown.y() + dice.Uniform(-20, 20));
    // The longest strand falls 0.8 of the height from a start at most 20 below the crown, so on a
    // tree 300 high its end stays at least 40 above the foot.
    const double drop = dice.Uniform(0.45, 0.8) * height;
    QPainterPath strand(start);
    strand.cubicTo(start.x() + spread * 30, start.y() + drop * 0.3, start.x() + spread * 40, start.y() + drop * 0.7,
                   start.x() + spread * 36, start.y() + drop);
    const QColor green = Blend(QColor(88, 140, 70), QColor(150, 190, 100), dice.Uniform(0, 1));
    painter.setPen(QPen(WithAlpha(green, 200), dice.Uniform(2, 4), Qt::SolidLine, Qt::RoundCap));
    // The trunk's brush is still set here, and a filled path would also paint the area between a
    // strand's curve and its chord.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(strand);
  }
  painter.restore();
}

// Blades lie on a shaded ground and grow with depth, from a base length of 6 at the top edge to 24
// at the bottom, to suggest distance.
void PaintGrass(QPainter& painter, const QRectF& box, QColor colour, uint32_t seed) {
  FillVertical(painter, box, {{0, colour.lighter(110)}, {1, colour.darker(130)}});
  Dice dice(seed);
  painter.save();
  for (int i = 0; i < 500; ++i) {
    const double x = dice.Uniform(box.left(), box.right());
    // Roots reach 10 below the box so that tips also rise from under its lower edge. Near the top
    // a blade can be longer than its 4 units of distance from the edge, which breaks up the
    // straight line there.
    const double y = dice.Uniform(box.top() + 4, box.bottom() + 10);
    const double depth = (y - box.top()) / box.height();
    const double length = (6 + 18 * depth) * dice.Uniform(0.6, 1.2);
    const QColor blade = Blend(colour.darker(140), colour.lighter(150), dice.Uniform(0, 1));
    painter.setPen(QPen(blade, 1 + depth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(x, y), QPointF(x + dice.Uniform(-5, 5), y - length));
  }
  painter.restore();
}

// The foot is the base of the pole and the height runs to the pole's top; the lamp glass and its
// cap stand above that.
void PaintStreetLamp(QPainter& painter, QPointF foot, double height, Light light) {
  const QPointF head(foot.x(), foot.y() - height);
  painter.save();
  if (light == Light::kDay) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(52, 58, 64));
    painter.drawRect(QRectF(foot.x() - 2.5, head.y(), 5, height));
    painter.drawRect(QRectF(foot.x() - 6, foot.y() - 8, 12, 8));
    painter.setBrush(QColor(236, 232, 214));
    painter.drawRoundedRect(QRectF(head.x() - 8, head.y() - 20, 16, 20), 3, 3);
    painter.setBrush(QColor(52, 58, 64));
    // The cap comes last because it overlaps the top unit of the glass.
    painter.drawRect(QRectF(head.x() - 10, head.y() - 23, 20, 4));
  } else {
    const int strength = light == Light::kNight ? 230 : 120;
    DrawGlow(painter, QPointF(head.x(), head.y() - 10), 60, QColor(255, 214, 140, strength / 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 238, 190, strength));
    // The lit glass is one unit smaller on each side than the one painted by day, so a thin rim of
    // the day picture stays visible around the light.
    painter.drawRoundedRect(QRectF(head.x() - 7, head.y() - 19, 14, 18), 3, 3);
  }
  painter.restore();
}

void PaintPaperLantern(QPainter& painter, QPointF centre, double size, QColor paper, bool lit) {
  painter.save();
  // The halo goes down before the body, so that the paper covers its middle.
  if (lit) DrawGlow(painter, centre, size * 2.4, QColor(255, 170, 90, 120));
  const QRectF body(centre.x() - size * 0.55, centre.y() - size * 0.7, size * 1.1, size * 1.4);
  const QColor colour = lit ? paper.lighter(130) : paper;
  painter.setPen(Qt::NoPen);
  painter.setBrush(VerticalGradient(body.top(), body.bottom(),
                                    {{0, colour.darker(115)}, {0.5, lit ? QColor(255, 236, 190) : colour}, {1, colour.darker(125)}}));
  painter.drawEllipse(body);
  painter.setPen(QPen(WithAlpha(colour.darker(170), 160), 1));
  for (int i = 1; i < 4; ++i) {
    const double y = body.top() + body.height() * i / 4;
    // Half the width of the ellipse at height y, so that the ribs end on the lantern's edge. With
    // size 100 the middle rib reaches 55 to each side, and the outer two 55 * sqrt(1 - 0.25),
    // about 47.6. Leaving out i = 0 and 4 skips the poles, where the length would be zero.
    const double half = body.width() / 2 * std::sqrt(1 - std::pow((y - centre.y()) / (body.height() / 2), 2));
    painter.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 30, 28));
  painter.drawRect(QRectF(centre.x() - size * 0.3, body.top() - size * 0.12, size * 0.6, size * 0.16));
  painter.drawRect(QRectF(centre.x() - size * 0.3, body.bottom() - size * 0.04, size * 0.6, size * 0.16));
  painter.restore();
}

void PaintFloatingLantern(QPainter& painter, QPointF centre, double size) {
  painter.save();
  // The reflection first, stretched down the water.
  painter.setPen(Qt::NoPen);
  painter.setBrush(VerticalGradient(centre.y(), centre.y() + size * 3,
                                    {{0, QColor(255, 190, 110, 150)}, {1, QColor(255, 160, 80, 0)}}));
  // It begins at 0.3 of the size below the centre, just above the box's lower edge at 0.35, so the
  // box painted later covers the seam.
  painter.drawRect(QRectF(centre.x() - size * 0.35, centre.y() + size * 0.3, size * 0.7, size * 3));
  DrawGlow(painter, centre, size * 2.2, QColor(255, 180, 90, 110));
  QPainterPath box;
  box.moveTo(centre.x() - size * 0.45, centre.y() - size * 0.55);
  box.lineTo(centre.x() + size * 0.45, centre.y() - size * 0.55);
  box.lineTo(centre.x() + size * 0.55, centre.y() + size * 0.35);
  box.lineTo(centre.x() - size * 0.55, centre.y() + size * 0.35);
  box.closeSubpath();
  painter.setBrush(VerticalGradient(centre.y() - size * 0.55, centre.y() + size * 0.35,
                                    {{0, QColor(255, 244, 214)}, {1, QColor(255, 176, 96)}}));
  painter.drawPath(box);
  painter.setBrush(QColor(70, 44, 30));
  painter.drawRect(QRectF(centre.x() - size * 0.62, centre.y() + size * 0.35, size * 1.24, size * 0.16));
  painter.restore();
}

void PaintFirework(QPainter& painter, QPointF centre, double radius, QColor colour, uint32_t seed) {
  Dice dice(seed);
  painter.save();
  DrawGlow(painter, centre, radius * 1.1, WithAlpha(colour, 70));
  const int rays = 72;
  for (int i = 0; i < rays; ++i) {
    // The rays are 5 degrees apart, about 0.087 radians, and each is turned by at most 0.03, so
    // neighbours look uneven but never swap places.
    const double angle = 2 * kPi * i / rays + dice.Uniform(-0.03, 0.03);
    const double reach = radius * dice.Uniform(0.8, 1.0);
    for (int s = 1; s <= 9; ++s) {
      const double t = s / 9.0;
      // Sparks fall a little as they fly out.
      const QPointF at(centre.x() + std::cos(angle) * reach * t, centre.y() + std::sin(angle) * reach * t + t * t * 18);
      const QColor spark = Blend(QColor(255, 250, 230), colour, t);
      painter.setPen(Qt::NoPen);
      painter.setBrush(WithAlpha(spark, static_cast<int>(255 * (1.1 - t * 0.6))));
      painter.drawEllipse(at, 1.2 + 1.4 * (1 - t), 1.2 + 1.4 * (1 - t));
    }
  }
  painter.restore();
}

// Lays a tint over the whole screen for evening or night, and paints nothing for day. The horizon
// is divided by the screen height to place gradient stops, so it must lie within the screen.
void PaintTimeTint(QPainter& painter, Light light, double horizon, uint32_t seed, const QImage& day) {
  const QRectF screen(0, 0, kScreenWidth, kScreenHeight);
  if (light == Light::kEvening) {
    FillVertical(painter, screen,
                 {{0, QColor(120, 60, 130, 120)}, {horizon / kScreenHeight * 0.8, QColor(255, 140, 70, 110)},
                  {horizon / kScreenHeight, QColor(255, 170, 90, 90)}, {1, QColor(110, 50, 60, 110)}});
    DrawGlow(painter, QPointF(660, horizon - 30), 190, QColor(255, 200, 120, 120));
  } else if (light == Light::kNight) {
    FillVertical(painter, screen,
                 {{0, QColor(6, 10, 34, 222)}, {horizon / kScreenHeight, QColor(18, 26, 62, 196)}, {1, QColor(8, 12, 34, 214)}});
    // The stars get a canvas of their own because they are masked pixel by pixel after being
    // drawn; straight on the target they could no longer be told from the tint.
    QImage stars = NewCanvas(kScreenWidth, kScreenHeight);
    {
      // The inner block ends this painter before the image's rows are edited directly below.
      QPainter starPainter(&stars);
      starPainter.setRenderHint(QPainter::Antialiasing);
      PaintStars(starPainter, QRectF(0, 0, kScreenWidth, horizon * 0.9), 170, seed);
    }
    // Clears the stars wherever the day picture fails the sky test. The rows are read as 32-bit
    // pixels, so day must have such a format and be at least as large as the canvas. The upper sky
    // colour (96, 158, 224) passes with a difference of 128, while the pale (232, 238, 240) at its
    // foot has only 8 and gets no stars.
    for (int y = 0; y < stars.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(stars.scanLine(y));
      const auto* sky = reinterpret_cast<const QRgb*>(day.constScanLine(y));
      for (int x = 0; x < stars.width(); ++x)
        if (!IsSky(sky[x])) row[x] = 0;
    }
    painter.drawImage(0, 0, stars);
  }
}

}  // namespace demo
