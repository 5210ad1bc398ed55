// The backgrounds of the story: six places of the town by day, each with an evening and a night
// layer (and the festival's lanterns where they hang), and the three backgrounds of the character
// scenes.
#include "tools/demo_builder/pictures.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

#include "tools/demo_builder/painting.h"
#include "tools/demo_builder/scenery_parts.h"

namespace demo {
namespace {

// The riverside street: houses on the far embankment, a willow, lamps, the river in front.
void PaintRiverside(QPainter& painter, Light light, const QImage* day) {
  // The height of the street's upper edge, from which the rest is measured: the kerb strip covers
  // 370 to 386, the paving 384 to 418 and the water 418 to 600.
  const double street = 384;
  // The same function serves the day picture and its layers. By day it paints the whole scene; for
  // an evening or night layer it calls only the houses and lamps, because the day picture lies
  // underneath and supplies the rest.
  if (light == Light::kDay) {
    PaintDaySky(painter, QRectF(0, 0, kScreenWidth, 320));
    PaintClouds(painter, QRectF(0, 30, kScreenWidth, 140), 5, 11);
    PaintHills(painter, 272, 22, QColor(128, 164, 176), 12);
    // The clock tower far off, over the roofs.
    painter.setPen(Qt::NoPen);
    // Painted before the houses, so that they can stand in front of its foot.
    painter.setBrush(QColor(150, 120, 110));
    painter.drawRect(QRectF(632, 150, 24, 110));
    painter.setBrush(QColor(100, 84, 92));
    painter.drawPolygon(QPolygonF({QPointF(628, 150), QPointF(644, 118), QPointF(660, 150)}));
    painter.setBrush(QColor(240, 236, 220));
    painter.drawEllipse(QPointF(644, 168), 7, 7);
  }
  // Called with the same figures in every light, so that what the layer adds to the houses falls
  // on those of the day picture. Splitting this into separate calls would let the two drift apart.
  PaintHouses(painter, {-20, 820, street - 14, 100, 170, 1.0, 13}, light, day);
  if (light == Light::kDay) {
    FillVertical(painter, QRectF(0, street - 14, kScreenWidth, 16), {{0, QColor(188, 180, 168)}, {1, QColor(160, 152, 142)}});
    FillVertical(painter, QRectF(0, street, kScreenWidth, 34), {{0, QColor(150, 144, 138)}, {1, QColor(118, 112, 108)}});
    painter.setPen(QPen(QColor(100, 96, 92), 1));
    // The joints slant by 8 pixels over the paving's depth, 46 apart, with the last one starting
    // at 782.
    for (double x = 0; x < kScreenWidth; x += 46) painter.drawLine(QPointF(x, street), QPointF(x + 8, street + 34));
    painter.drawLine(QPointF(0, street + 17), QPointF(kScreenWidth, street + 17));
    PaintWater(painter, QRectF(0, street + 34, kScreenWidth, kScreenHeight - street - 34), QColor(92, 140, 176),
               QColor(46, 86, 122), 14);
    PaintWillow(painter, QPointF(96, street), 200, 15);
  }
  PaintStreetLamp(painter, QPointF(330, street - 2), 92, light);
  PaintStreetLamp(painter, QPointF(590, street - 2), 92, light);
}

// The veranda of the grandmother's house: the eave above, a shoji, the garden, the wooden floor.
void PaintVeranda(QPainter& painter, Light light, const QImage*) {
  // There are no houses here to be lit from the day picture, so the third parameter has no name;
  // it remains because the table of places needs one signature for all the painters.
  if (light == Light::kDay) {
    PaintDaySky(painter, QRectF(0, 0, kScreenWidth, 340));
    PaintClouds(painter, QRectF(300, 80, 500, 120), 3, 21);
    PaintRoundTree(painter, QPointF(420, 330), 210, QColor(76, 122, 70), 22);
    PaintRoundTree(painter, QPointF(700, 320), 170, QColor(88, 132, 76), 23);
    PaintGrass(painter, QRectF(0, 300, kScreenWidth, 150), QColor(92, 140, 78), 24);
    // A stone lantern in the garden.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 148, 140));
    painter.drawRect(QRectF(592, 300, 16, 50));
    painter.drawRect(QRectF(578, 284, 44, 18));
    painter.drawPolygon(QPolygonF({QPointF(570, 284), QPointF(600, 262), QPointF(630, 284)}));
    painter.setBrush(QColor(70, 66, 60));
    painter.drawRect(QRectF(590, 288, 20, 10));
  } else {
    // Centred on the dark opening painted by day, which spans 590 to 610 across and 288 to 298
    // down. If the stone lantern moves, this point must move with it.
    DrawGlow(painter, QPointF(600, 293), 40, QColor(255, 200, 120, light == Light::kNight ? 200 : 90));
  }
  if (light == Light::kDay) {
    // The floor boards, narrowing towards the garden.
    QPainterPath floor(QPointF(0, 440));
    floor.lineTo(kScreenWidth, 440);
    floor.lineTo(kScreenWidth, kScreenHeight);
    floor.lineTo(0, kScreenHeight);
    floor.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(VerticalGradient(440, 600, {{0, QColor(150, 104, 68)}, {1, QColor(104, 68, 44)}}));
    painter.drawPath(floor);
    painter.setPen(QPen(QColor(86, 56, 36), 2));
    for (int i = 1; i < 6; ++i) {
      // The power widens the gaps towards the viewer: the first seam lies about 13 pixels below
      // the floor's back edge at 440, while the last is near 564, about 36 above the bottom.
      const double y = 440 + 160 * std::pow(i / 6.0, 1.4);
      painter.drawLine(QPointF(0, y), QPointF(kScreenWidth, y));
    }
    // Posts, the eave and the shoji.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(72, 48, 34));
    // The eave and posts come after the garden and floor because they stand in front of them.
    painter.drawRect(QRectF(0, 0, kScreenWidth, 54));
    painter.setBrush(QColor(96, 66, 46));
    painter.drawRect(QRectF(0, 54, kScreenWidth, 12));
    painter.drawRect(QRectF(40, 54, 26, 390));
    painter.drawRect(QRectF(744, 54, 26, 390));
  }
  // Fits its surroundings exactly: it begins where the left post and the eave's lower band end,
  // both at 66, and its foot at 440 meets the back of the floor.
  const QRectF shoji(66, 66, 190, 374);
  if (light == Light::kDay) {
    painter.setBrush(QColor(240, 236, 222));
    painter.drawRect(shoji);
  } else {
    painter.setPen(Qt::NoPen);
    // The warm paper is half transparent in the evening and nearly solid at night, so the room
    // seems brighter as it gets darker outside.
    painter.setBrush(QColor(255, 214, 150, light == Light::kNight ? 215 : 110));
    painter.drawRect(shoji);
  }
  // The lattice is drawn in every light, because the lit paper of a layer would otherwise hide the
  // bars of the day picture. The cells are 47.5 wide and about 53 high.
  painter.setPen(QPen(QColor(110, 78, 52), 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(shoji);
  for (int c = 1; c < 4; ++c) painter.drawLine(QPointF(shoji.left() + c * shoji.width() / 4, shoji.top()),
                                               QPointF(shoji.left() + c * shoji.width() / 4, shoji.bottom()));
  for (int r = 1; r < 7; ++r) painter.drawLine(QPointF(shoji.left(), shoji.top() + r * shoji.height() / 7),
                                               QPointF(shoji.right(), shoji.top() + r * shoji.height() / 7));
  if (light == Light::kDay) {
    // The wind chime under the eave.
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.drawLine(QPointF(520, 66), QPointF(520, 100));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 200, 230, 200));
    // Qt counts these angles in sixteenths of a degree, so 180 * 16 is the upper half of the
    // ellipse. Its flat edge lies at 96 + 22 = 118, where the lower string begins.
    painter.drawChord(QRectF(500, 96, 40, 44), 0, 180 * 16);
    painter.setBrush(QColor(220, 70, 60, 220));
    painter.drawEllipse(QPointF(514, 110), 4, 4);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.drawLine(QPointF(520, 118), QPointF(520, 140));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 90, 80));
    painter.drawRect(QRectF(513, 140, 14, 46));
  }
}

// The square with the clock tower, stopped at ten to twelve.
void PaintClockTower(QPainter& painter, Light light, const QImage* day) {
  if (light == Light::kDay) {
    PaintDaySky(painter, QRectF(0, 0, kScreenWidth, 440));
    PaintClouds(painter, QRectF(0, 40, kScreenWidth, 160), 5, 31);
  }
  PaintHouses(painter, {-30, 290, 440, 130, 210, 1.1, 32}, light, day);
  PaintHouses(painter, {520, 830, 440, 130, 210, 1.1, 33}, light, day);
  if (light == Light::kDay) {
    FillVertical(painter, QRectF(0, 440, kScreenWidth, 160), {{0, QColor(196, 184, 166)}, {1, QColor(150, 136, 118)}});
    painter.setPen(QPen(QColor(128, 116, 100), 1));
    // The paving lines spread from 18 apart at the back to 110 apart at the front, around the
    // middle at 400. The outermost start at 616 and 184 and leave the canvas before they reach the
    // bottom.
    for (int i = -12; i <= 12; ++i) painter.drawLine(QPointF(400 + i * 18, 440), QPointF(400 + i * 110, 600));
    for (int r = 0; r < 6; ++r) {
      // The cross joints widen towards the viewer: the first gap is about 11 pixels, the last
      // about 38.
      const double y = 440 + 160 * std::pow(r / 6.0, 1.5);
      painter.drawLine(QPointF(0, y), QPointF(kScreenWidth, y));
    }
    // The tower.
    const QRectF tower(326, 120, 148, 320);
    painter.setPen(Qt::NoPen);
    painter.setBrush(VerticalGradient(tower.top(), tower.bottom(), {{0, QColor(184, 116, 88)}, {1, QColor(150, 90, 70)}}));
    painter.drawRect(tower);
    painter.setPen(QPen(QColor(130, 78, 60), 1));
    for (double y = tower.top() + 12; y < tower.bottom(); y += 12) painter.drawLine(QPointF(tower.left(), y), QPointF(tower.right(), y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(86, 74, 90));
    painter.drawPolygon(QPolygonF({QPointF(312, 122), QPointF(400, 30), QPointF(488, 122)}));
    painter.setBrush(QColor(120, 84, 60));
    painter.drawRect(QRectF(316, 118, 168, 8));
    painter.setBrush(QColor(90, 60, 44));
    // The doorway is made of two parts: the upper half of the ellipse ends at 405, and the
    // rectangle continues from there to the tower's foot at 440.
    painter.drawChord(QRectF(372, 370, 56, 70), 0, 180 * 16);
    painter.drawRect(QRectF(372, 405, 56, 35));
  }
  // Both windows use one set of rectangles for all lights, so the lit panes of a layer cover the
  // dark ones of the day picture.
  for (const QRectF window : {QRectF(346, 290, 18, 30), QRectF(436, 290, 18, 30)}) {
    if (light == Light::kDay) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(70, 82, 98));
      painter.drawRect(window);
    } else {
      DrawGlow(painter, window.center(), 30, QColor(255, 200, 120, 110));
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(255, 214, 140, light == Light::kNight ? 230 : 140));
      painter.drawRect(window);
    }
  }
  // The clock face at ten to twelve.
  const QPointF centre(400, 196);
  // A layer adds just this faint glow at night. The face and hands are in the day picture alone
  // and show through.
  if (light == Light::kNight) DrawGlow(painter, centre, 80, QColor(255, 240, 200, 60));
  if (light == Light::kDay) {
    painter.setPen(QPen(QColor(90, 70, 60), 4));
    painter.setBrush(QColor(246, 240, 222));
    painter.drawEllipse(centre, 50, 50);
    painter.setPen(QPen(QColor(60, 50, 46), 3, Qt::SolidLine, Qt::RoundCap));
    for (int h = 0; h < 12; ++h) {
      const double a = h * std::numbers::pi / 6;
      // The angle runs clockwise from twelve, hence sine for x and minus cosine for y, which grows
      // downwards. At h = 3 the mark runs from (440, 196) to (446, 196).
      painter.drawLine(QPointF(centre.x() + 40 * std::sin(a), centre.y() - 40 * std::cos(a)),
                       QPointF(centre.x() + 46 * std::sin(a), centre.y() - 46 * std::cos(a)));
    }
    // A hand's position is given as a share of a full clockwise turn from twelve.
    auto hand = [&](double turns, double length, double width) {
      const double a = turns * 2 * std::numbers::pi;
      painter.setPen(QPen(QColor(40, 34, 32), width, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(centre, QPointF(centre.x() + length * std::sin(a), centre.y() - length * std::cos(a)));
    };
    // The hour hand has moved 50 minutes past eleven: 11.83 / 12 of a turn is 355 degrees, just
    // short of the top. The minute hand at 50 / 60 stands at 300 degrees, on the ten.
    hand((11 + 50 / 60.0) / 12, 26, 5);
    hand(50 / 60.0, 38, 3);
  }
  PaintStreetLamp(painter, QPointF(250, 470), 110, light);
  PaintStreetLamp(painter, QPointF(550, 470), 110, light);
}

// The riverbank: a wide sky, the far bank with its trees, grass and stones in front.
void PaintRiverbank(QPainter& painter, Light light, const QImage* day) {
  if (light == Light::kDay) {
    PaintDaySky(painter, QRectF(0, 0, kScreenWidth, 320));
    PaintClouds(painter, QRectF(0, 20, kScreenWidth, 180), 7, 41);
    PaintHills(painter, 286, 16, QColor(116, 150, 160), 42);
  }
  PaintHouses(painter, {430, 820, 318, 40, 70, 0.45, 43}, light, day);
  if (light == Light::kDay) {
    // A far bridge, behind the trees of the far bank.
    painter.setPen(QPen(QColor(120, 116, 112), 5));
    painter.drawLine(QPointF(0, 300), QPointF(260, 300));
    painter.setPen(QPen(QColor(120, 116, 112), 3));
    // Four half arcs of 65 pixels together span the 260 pixels of the bridge's deck.
    for (int i = 0; i < 4; ++i) painter.drawArc(QRectF(i * 65, 294, 65, 40), 0, 180 * 16);
    for (int i = 0; i < 8; ++i) PaintRoundTree(painter, QPointF(10 + i * 56, 330), 60, QColor(70, 110, 70), 44 + i);
    PaintWater(painter, QRectF(0, 322, kScreenWidth, 150), QColor(110, 156, 190), QColor(62, 108, 146), 45);
    PaintGrass(painter, QRectF(0, 460, kScreenWidth, 140), QColor(104, 150, 80), 46);
    // The stones and the stalks below draw from this one sequence, so adding or removing a draw
    // changes everything painted after it.
    Dice dice(47);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
      const QPointF at(dice.Uniform(0, kScreenWidth), dice.Uniform(462, 490));
      painter.setBrush(Blend(QColor(150, 146, 140), QColor(200, 196, 188), dice.Uniform(0, 1)));
      painter.drawEllipse(at, dice.Uniform(8, 18), dice.Uniform(4, 8));
    }
    painter.setPen(QPen(QColor(120, 140, 70), 2));
    for (int i = 0; i < 40; ++i) {
      // The stalks grow from the bottom edge in the right-hand fifth of the picture only, leaning
      // up to 14 pixels either way, with tips between 430 and 510.
      const double x = 640 + dice.Uniform(0, 160);
      painter.drawLine(QPointF(x, 600), QPointF(x + dice.Uniform(-14, 14), 600 - dice.Uniform(90, 170)));
    }
  }
}

// The festival street: stalls with striped awnings on both sides of a lane into the distance.
void PaintMarket(QPainter& painter, Light light, const QImage* day) {
  // The stalls on both sides are placed from this point's x, which keeps the two rows mirrored.
  const QPointF vanish(400, 330);
  if (light == Light::kDay) {
    PaintDaySky(painter, QRectF(0, 0, kScreenWidth, 340));
    PaintClouds(painter, QRectF(200, 40, 400, 100), 3, 50);
  }
  // The town on both sides of the street, and at its end.
  PaintHouses(painter, {-30, 260, 350, 150, 230, 1.0, 53}, light, day);
  PaintHouses(painter, {540, 830, 350, 150, 230, 1.0, 54}, light, day);
  PaintHouses(painter, {250, 560, 340, 60, 110, 0.55, 51}, light, day);
  if (light == Light::kDay) {
    // The lane widens from 200 pixels at its far end to 960 at the bottom, past both sides of the
    // canvas. It is painted over the ground fill, which shows beside it.
    QPainterPath lane(QPointF(300, 340));
    lane.lineTo(500, 340);
    lane.lineTo(880, 600);
    lane.lineTo(-80, 600);
    lane.closeSubpath();
    FillVertical(painter, QRectF(0, 340, kScreenWidth, 260), {{0, QColor(176, 160, 136)}, {1, QColor(130, 110, 88)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(VerticalGradient(340, 600, {{0, QColor(200, 188, 164)}, {1, QColor(158, 140, 116)}}));
    painter.drawPath(lane);
  }
  // Three stalls a side, nearer ones larger.
  static const QColor kAwnings[] = {{206, 60, 56}, {52, 96, 170}, {226, 140, 40}};
  for (int side = -1; side <= 1; side += 2) {
    // Counts down so that the far stalls are painted first and the nearer ones overlap them: i = 2
    // is the farthest at scale 0.45, i = 0 the nearest at 1.09.
    for (int i = 2; i >= 0; --i) {
      const double scale = 0.45 + 0.32 * (2 - i);
      const double width = 180 * scale, height = 170 * scale;
      // The foot of the stall: 360, 462 and 564 from far to near.
      const double front = 360 + 120 * (2 - i) * 0.85;
      // The edge facing the lane moves outwards by 70 per stall: 310, 240 and 170 on the left,
      // 490, 560 and 630 on the right. A left stall also subtracts its width, since x is its left
      // edge.
      const double x = side < 0 ? vanish.x() - 90 - (2 - i) * 70 - width : vanish.x() + 90 + (2 - i) * 70;
      const QRectF counter(x, front - height * 0.45, width, height * 0.45);
      const QRectF awning(x - 6 * scale, front - height, width + 12 * scale, height * 0.22);
      // The right side is shifted by one colour, so stalls facing each other differ: the nearest
      // pair is red on the left and blue on the right.
      const QColor stripe = kAwnings[(i + (side > 0 ? 1 : 0)) % 3];
      if (light == Light::kDay) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(120, 84, 56));
        painter.drawRect(QRectF(x, front - height, 5 * scale, height));
        painter.drawRect(QRectF(x + width - 5 * scale, front - height, 5 * scale, height));
        painter.setBrush(QColor(168, 120, 80));
        painter.drawRect(counter);
        // Each stall has a seed of its own, 52 to 54 on the left and 55 to 57 on the right, so the
        // goods differ between stalls but stay the same in every build.
        Dice dice(52 + i + (side > 0 ? 3 : 0));
        for (int g = 0; g < 7; ++g) {
          painter.setBrush(QColor::fromHsv(dice.Int(0, 359), 150, 230));
          painter.drawEllipse(QPointF(x + width * (g + 0.5) / 7, counter.top() - 4 * scale), 7 * scale, 6 * scale);
        }
        const int stripes = 8;
        for (int s = 0; s < stripes; ++s) {
          painter.setBrush(s % 2 ? QColor(246, 242, 232) : stripe);
          // The extra half pixel makes neighbouring stripes overlap, so that no thin gap shows
          // between their antialiased edges.
          painter.drawRect(QRectF(awning.left() + awning.width() * s / stripes, awning.top(), awning.width() / stripes + 0.5,
                                  awning.height()));
        }
      } else {
        // The bulb is placed from the same awning rectangle that the day picture uses, so the
        // light hangs under the painted stall.
        const QPointF bulb(x + width / 2, awning.bottom() + 6 * scale);
        DrawGlow(painter, bulb, 70 * scale, QColor(255, 210, 140, light == Light::kNight ? 150 : 70));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 240, 200, light == Light::kNight ? 240 : 140));
        painter.drawEllipse(bulb, 5 * scale, 5 * scale);
        DrawGlow(painter, counter.center(), counter.width() * 0.6, QColor(255, 200, 120, light == Light::kNight ? 70 : 30));
      }
    }
  }
}

// The stone bridge, arched over the river, with the town behind it.
void PaintBridge(QPainter& painter, Light light, const QImage* day) {
  if (light == Light::kDay) {
    PaintDaySky(painter, QRectF(0, 0, kScreenWidth, 370));
    PaintClouds(painter, QRectF(0, 30, kScreenWidth, 160), 5, 61);
  }
  PaintHouses(painter, {-20, 820, 360, 60, 110, 0.6, 62}, light, day);
  if (light == Light::kDay) {
    PaintWater(painter, QRectF(0, 360, kScreenWidth, 240), QColor(96, 146, 182), QColor(44, 86, 124), 63);
    // The arch's reflection, then the bridge.
    QPainterPath deck(QPointF(-20, 352));
    // A quadratic curve rises only halfway to its control point, so the deck's top in the middle
    // is at 294, not 236. Its lower edge there is at 326.
    deck.quadTo(400, 236, 820, 352);
    deck.lineTo(820, 382);
    deck.quadTo(400, 270, -20, 382);
    deck.closeSubpath();
    QPainterPath opening(QPointF(170, 420));
    opening.cubicTo(220, 300, 580, 300, 630, 420);
    opening.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 60, 90, 90));
    painter.drawEllipse(QRectF(170, 420, 460, 90));
    painter.setBrush(VerticalGradient(260, 420, {{0, QColor(178, 170, 160)}, {1, QColor(132, 124, 116)}}));
    painter.drawPath(deck);
    QPainterPath pier(QPointF(120, 372));
    pier.lineTo(170, 340);
    pier.cubicTo(230, 300, 570, 300, 630, 340);
    pier.lineTo(680, 372);
    pier.lineTo(680, 430);
    pier.lineTo(630, 430);
    pier.cubicTo(580, 310, 220, 310, 170, 430);
    pier.lineTo(120, 430);
    pier.closeSubpath();
    painter.drawPath(pier);
    painter.setPen(QPen(QColor(96, 90, 84), 3));
    for (int i = 0; i <= 20; ++i) {
      const double x = -20 + i * 42;
      // The curve's three x values, -20, 400 and 820, are evenly spaced, so x grows in step with t
      // and t can be found directly from x. The posts then stand on the deck's top edge: at x =
      // 400, t is 0.5 and y is 294.
      const double t = (x + 20) / 840.0;
      const double y = 352 * (1 - t) * (1 - t) + 2 * t * (1 - t) * 236 + t * t * 352;
      painter.drawLine(QPointF(x, y), QPointF(x, y - 26));
    }
    QPainterPath rail(QPointF(-20, 326));
    // The deck's upper curve raised by 26, the height of the posts, so the rail meets their tops
    // along the whole bridge.
    rail.quadTo(400, 210, 820, 326);
    // Without this the open curve would be filled down to the line between its ends.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rail);
  }
  PaintStreetLamp(painter, QPointF(220, 316), 70, light);
  PaintStreetLamp(painter, QPointF(580, 316), 70, light);
}

// The workshop inside the clock tower: beams, gears on the wall, light from a high window.
QImage PaintTowerWorkshop() {
  return PaintScreen(true, [](QPainter& painter) {
    FillVertical(painter, QRectF(0, 0, kScreenWidth, kScreenHeight),
                 {{0, QColor(86, 62, 48)}, {0.7, QColor(120, 88, 64)}, {1, QColor(70, 50, 38)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 42, 32));
    for (const double x : {60.0, 380.0, 700.0}) painter.drawRect(QRectF(x, 0, 40, kScreenHeight));
    painter.drawRect(QRectF(0, 80, kScreenWidth, 34));
    // The window and its light.
    painter.setBrush(QColor(220, 236, 246));
    painter.drawRoundedRect(QRectF(520, 130, 110, 150), 50, 50);
    QPainterPath beam(QPointF(520, 200));
    beam.lineTo(630, 150);
    beam.lineTo(440, 600);
    beam.lineTo(200, 600);
    beam.closeSubpath();
    // A faint, nearly transparent shaft that widens from the window to the floor. It lies over the
    // wall and posts but behind the gears, which are painted next.
    painter.setBrush(QColor(255, 246, 220, 40));
    painter.drawPath(beam);
    auto gear = [&](QPointF centre, double radius, int teeth, QColor colour) {
      QPainterPath outline;
      // Walks round the rim in half-tooth steps: even steps lie on the tooth tips at 1.14 times
      // the radius, odd ones in the gaps at the radius itself. With 18 teeth and radius 110 that
      // is 36 steps of 10 degrees and tips at 125.4.
      for (int i = 0; i < teeth * 2; ++i) {
        const double a = std::numbers::pi * i / teeth;
        const double r = i % 2 ? radius : radius * 1.14;
        const double a2 = std::numbers::pi * (i + 1) / teeth;
        if (i == 0) outline.moveTo(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        else outline.lineTo(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        outline.lineTo(centre.x() + r * std::cos(a2), centre.y() + r * std::sin(a2));
      }
      outline.closeSubpath();
      // QPainterPath fills by the odd-even rule unless told otherwise, so a circle inside the
      // outline becomes a hole for the axle.
      outline.addEllipse(centre, radius * 0.28, radius * 0.28);
      painter.setPen(QPen(colour.darker(160), 2));
      painter.setBrush(VerticalGradient(centre.y() - radius, centre.y() + radius, {{0, colour.lighter(130)}, {1, colour.darker(120)}}));
      painter.drawPath(outline);
    };
    gear(QPointF(230, 250), 110, 18, QColor(176, 140, 70));
    gear(QPointF(372, 340), 60, 12, QColor(160, 130, 80));
    gear(QPointF(150, 430), 70, 14, QColor(150, 116, 64));
    gear(QPointF(690, 420), 90, 16, QColor(170, 136, 76));
    // The floor comes last to cover the feet of the posts, the end of the light shaft and the
    // lowest teeth of the right-hand gear.
    FillVertical(painter, QRectF(0, 520, kScreenWidth, 80), {{0, QColor(96, 70, 50)}, {1, QColor(66, 48, 36)}});
  });
}

// One place of the town: the start of its picture names, its painter, the horizon for the tint of
// its layers, and the file formats of those layers. The day picture has no format here because it
// is always stored as JPEG.
struct Place {
  const char16_t* base;
  void (*paint)(QPainter&, Light, const QImage*);
  double horizon;
  // Both layers are saved with alpha, so these two must not be JPEG, which would lose it and hide
  // the day picture.
  PictureFormat evening;
  PictureFormat night;
};

// The order matters: the character scenes' backgrounds take the first two entries by index.
constexpr Place kPlaces[] = {
    {u"BGA", PaintRiverside, 300, PictureFormat::kPng, PictureFormat::kTiff},
    {u"BGB", PaintVeranda, 330, PictureFormat::kBmp, PictureFormat::kPng},
    {u"BGC", PaintClockTower, 420, PictureFormat::kTiff, PictureFormat::kTiff},
    {u"BGD", PaintRiverbank, 310, PictureFormat::kPng, PictureFormat::kBmp},
    {u"BGE", PaintMarket, 330, PictureFormat::kPng, PictureFormat::kPng},
    {u"BGF", PaintBridge, 350, PictureFormat::kTiff, PictureFormat::kPng},
};

QImage PaintDay(const Place& place) {
  // No day picture exists yet at this point, so the painters must not read the pointer when the
  // light is kDay.
  return PaintScreen(true, [&place](QPainter& painter) { place.paint(painter, Light::kDay, nullptr); });
}

// An evening or night layer over the day picture, which tells where the sky and the windows are.
QImage PaintTime(const Place& place, Light light, const QImage& day) {
  return PaintScreen(false, [&](QPainter& painter) {
    // The tint goes first; painted after the lamps and windows, it would dull their light.
    PaintTimeTint(painter, light, place.horizon, 7, day);
    place.paint(painter, light, &day);
  });
}

// The day picture with its evening or night layer over it, as one opaque picture.
QImage PaintDayAndTime(const Place& place, Light light, const QImage& day) {
  // The day picture is shared with other jobs and stays as it is; the layer is painted on a copy.
  QImage image = day.copy();
  QPainter painter(&image);
  painter.drawImage(0, 0, PaintTime(place, light, day));
  return image;
}

// The festival lanterns strung over the street, and their glow.
QImage PaintLanternStrings(uint32_t seed, double top) {
  return PaintScreen(false, [seed, top](QPainter& painter) {
    Dice dice(seed);
    for (int row = 0; row < 2; ++row) {
      // The second string hangs 60 pixels lower and sags less, 28 instead of 40.
      const double y0 = top + row * 60, sag = 40 - row * 12;
      painter.setPen(QPen(QColor(40, 30, 30, 220), 1.5));
      QPainterPath string(QPointF(-10, y0));
      // The control point lies twice the sag below the ends, because the curve reaches only
      // halfway to it. With top at 20, the first string's middle is therefore at 60.
      string.quadTo(400, y0 + sag * 2, 810, y0);
      painter.drawPath(string);
      const double size = 17 - row * 4;
      for (double x = 20 + row * 25; x < kScreenWidth; x += 62 - row * 10) {
        // The string runs evenly from -10 to 810, so this gives the curve's parameter at x, and
        // the next line its height there.
        const double t = (x + 10) / 820;
        const double y = y0 * (1 - t) * (1 - t) + 2 * t * (1 - t) * (y0 + sag * 2) + t * t * y0;
        const QColor paper = dice.Chance(0.5) ? QColor(222, 64, 52) : QColor(246, 236, 214);
        // The lantern is placed a little below the string, in proportion to its size: 18.7 pixels
        // for the first row, 14.3 for the second.
        PaintPaperLantern(painter, QPointF(x, y + size * 1.1), size, paper, true);
      }
    }
  });
}

}  // namespace

std::vector<PictureJob> SceneryPictures() {
  std::vector<PictureJob> jobs;
  for (const Place& place : kPlaces) {
    const std::u16string base = place.base;
    const std::u16string day = base + u"0000";
    // The jobs run after this loop has ended. Capturing the place by reference is still valid,
    // since it refers to the constant table.
    jobs.push_back(Painted(day, PictureFormat::kJpeg, false, [&place] { return PaintDay(place); }));
    // A layer needs the finished day picture and looks it up in the gallery by name. That name is
    // captured by value, because the local string is gone when the job runs.
    jobs.push_back(Derived(Stage::kOverDay, base + u"1000", place.evening, true,
                           [&place, day](const Gallery& g) { return PaintTime(place, Light::kEvening, g[day]); }));
    jobs.push_back(Derived(Stage::kOverDay, base + u"2000", place.night, true,
                           [&place, day](const Gallery& g) { return PaintTime(place, Light::kNight, g[day]); }));
  }
  // The lanterns are separate transparent pictures, so they can lie over the street in different
  // lights. The two places get different seeds and heights.
  jobs.push_back(Painted(u"BGA0100", PictureFormat::kBmp, true, [] { return PaintLanternStrings(71, 20); }));
  jobs.push_back(Painted(u"BGE0100", PictureFormat::kPng, true, [] { return PaintLanternStrings(72, 60); }));
  // The character scenes' backgrounds: the riverside at dusk, the veranda at night, the workshop.
  jobs.push_back(Derived(Stage::kOverDay, u"H010000", PictureFormat::kJpeg, false,
                         [](const Gallery& g) { return PaintDayAndTime(kPlaces[0], Light::kEvening, g[u"BGA0000"]); }));
  jobs.push_back(Derived(Stage::kOverDay, u"H020000", PictureFormat::kBmp, false,
                         [](const Gallery& g) { return PaintDayAndTime(kPlaces[1], Light::kNight, g[u"BGB0000"]); }));
  // The workshop depends on no other picture, so it is a plain painted job.
  jobs.push_back(Painted(u"H030000", PictureFormat::kTiff, false, PaintTowerWorkshop));
  return jobs;
}

}  // namespace demo
