// The event pictures of the festival night, each a base with layers that the story adds one by
// one: the lantern river (EVA), the bell tower (EVB), fireworks over the bridge (EVC) and the
// veranda with watermelon (EVD).
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

#include "tools/demo_builder/painting.h"
#include "tools/demo_builder/pictures.h"
#include "tools/demo_builder/scenery_parts.h"

namespace demo {
namespace {

// The fill of both girls' figures. The outline tells their light apart: the warm rim below for the
// lantern, a pale blue one for the moonlit tower.
const QColor kSilhouette(28, 22, 40);
const QColor kRimLight(255, 170, 90);

// The stars stop at 85% of the sky's height, clear of the paler band at the horizon: with a
// horizon of 320 they end at 272.
void PaintNightSky(QPainter& p, double horizon, uint32_t seed) {
  FillVertical(p, QRectF(0, 0, kScreenWidth, horizon),
               {{0, QColor(8, 12, 38)}, {0.7, QColor(30, 34, 84)}, {1, QColor(86, 58, 110)}});
  PaintStars(p, QRectF(0, 0, kScreenWidth, horizon * 0.85), 220, seed);
}

// Lights of the town on the far bank, and their streaks on the water below.
void PaintFarTown(QPainter& p, double bank, uint32_t seed) {
  Dice dice(seed);
  p.setPen(Qt::NoPen);
  // Starts left of the screen and steps by a building's width and a small gap until the right edge
  // is passed, so the row leaves neither side bare.
  for (double x = -10; x < kScreenWidth;) {
    const double width = dice.Uniform(30, 70), height = dice.Uniform(20, 60);
    p.setBrush(QColor(22, 20, 44));
    p.drawRect(QRectF(x, bank - height, width, height));
    for (int i = 0; i < 3; ++i) {
      if (!dice.Chance(0.6)) continue;
      // The insets keep the window inside its building. Even the smallest one, 30 by 20, leaves a
      // valid range: 5 to 25 across and 6 to 16 up from the bank.
      const QPointF light(x + dice.Uniform(5, width - 5), bank - dice.Uniform(6, height - 4));
      p.setBrush(QColor(255, 206, 130));
      p.drawRect(QRectF(light.x() - 2, light.y() - 2.5, 4, 5));
      // The streak fades to nothing 50 below the bank. The five dashes start at 4, 14, 24, 34 and
      // 44 and are 5 high, so the last ends at 49, just inside the fade.
      p.setBrush(VerticalGradient(bank, bank + 50, {{0, QColor(255, 190, 110, 90)}, {1, QColor(255, 190, 110, 0)}}));
      for (int ripple = 0; ripple < 5; ++ripple)
        p.drawRect(QRectF(light.x() - 3 + (ripple % 2) * 2, bank + 4 + ripple * 10, 5, 5));
    }
    x += width + dice.Uniform(0, 8);
  }
}

void PaintNightWater(QPainter& p, double top, uint32_t seed) {
  PaintWater(p, QRectF(0, top, kScreenWidth, kScreenHeight - top), QColor(28, 36, 80), QColor(10, 14, 36), seed);
}

void PaintLanternRiver(QPainter& p) {
  PaintNightSky(p, 320, 101);
  PaintNightWater(p, 320, 102);
  // Painted after the water, since its light streaks lie on the surface. The bank at 322 overlaps
  // the waterline at 320, which hides the seam.
  PaintFarTown(p, 322, 103);
  // The near bank in the lower left, where 灯 kneels.
  QPainterPath bank(QPointF(0, 500));
  // The curve falls from the left edge at 500 to the bottom edge at x 380. PaintFloatingLanterns
  // repeats this slope as a straight line, so the two must change together.
  bank.cubicTo(160, 490, 300, 540, 380, 600);
  bank.lineTo(0, 600);
  bank.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(18, 24, 26));
  p.drawPath(bank);
}

void PaintFloatingLanterns(QPainter& p) {
  Dice dice(111);
  for (int i = 0; i < 46; ++i) {
    // A power below one pushes the draws towards the viewer. A draw of 0.5 becomes about 0.57,
    // which puts the lantern at y 468 with a size of about 17.5, so nearer lanterns are both
    // larger and more frequent.
    const double depth = std::pow(dice.Uniform(0, 1), 0.8);
    const double y = 336 + depth * 230;
    const double x = dice.Uniform(20, 780);
    // The limit moves right as the bank widens: 300 at y 500, 340 at y 550, and 380 at y 600,
    // where the bank's curve ends. Skipped lanterns are not drawn again, so fewer than 46 may
    // appear.
    if (y > 500 && x < 300 + (y - 500) * 0.8) continue;  // not on the bank
    PaintFloatingLantern(p, QPointF(x, y), 6 + depth * 20);
  }
}

// 灯 from behind, kneeling at the water with a lit lantern in her hands: her bob and ribbon, the
// bow of her obi, the light on her edge.
void PaintAkariAtWater(QPainter& p) {
  QPainterPath figure(QPointF(96, 600));
  figure.cubicTo(96, 560, 110, 520, 146, 500);   // her back, bent forward
  figure.cubicTo(160, 490, 196, 486, 214, 496);  // the shoulders
  figure.cubicTo(246, 506, 276, 528, 292, 548);  // the arms, reaching to the water
  figure.lineTo(300, 566);
  figure.cubicTo(272, 560, 250, 556, 236, 560);
  figure.cubicTo(256, 580, 270, 590, 280, 600);
  figure.closeSubpath();
  QPainterPath hair;
  hair.addRoundedRect(QRectF(150, 430, 60, 64), 26, 28);
  // Uniting the shapes makes one outline, so the rim light runs round the whole figure and not
  // across the place where hair and back overlap.
  figure = figure.united(hair);
  p.setPen(QPen(kRimLight, 2));
  p.setBrush(kSilhouette);
  p.drawPath(figure);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(204, 48, 58));
  // The two triangles share the point (196, 434), which serves as the ribbon's knot.
  p.drawPolygon(QPolygonF({QPointF(196, 434), QPointF(216, 420), QPointF(214, 446)}));
  p.drawPolygon(QPolygonF({QPointF(196, 434), QPointF(180, 420), QPointF(186, 444)}));
  // The obi's bow on her back.
  p.setBrush(QColor(170, 40, 52));
  p.drawEllipse(QPointF(150, 556), 22, 14);
  p.drawEllipse(QPointF(188, 552), 22, 14);
  p.setBrush(QColor(120, 30, 40));
  p.drawEllipse(QPointF(169, 554), 8, 9);
  // The glow goes over the finished figure so that it tints her hands, and the lantern comes last
  // so that it stays crisp on top.
  DrawGlow(p, QPointF(300, 560), 110, QColor(255, 170, 90, 70));
  PaintFloatingLantern(p, QPointF(306, 570), 20);
}

// The bell floor at the top of the tower, the town far below.
void PaintBellFloor(QPainter& p) {
  PaintNightSky(p, 440, 121);
  FillVertical(p, QRectF(0, 440, kScreenWidth, 160), {{0, QColor(20, 18, 40)}, {1, QColor(8, 8, 20)}});
  Dice dice(122);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 120; ++i) {
    p.setBrush(QColor(255, 200, 120, dice.Int(120, 255)));
    // The height is drawn first because the size depends on it: a light's radius grows from about
    // 1 at y 452 to nearly 2.9 at y 600, which makes the lower ones look closer.
    const double y = dice.Uniform(452, 600);
    p.drawEllipse(QPointF(dice.Uniform(0, 800), y), 1 + (y - 450) / 80, 1 + (y - 450) / 80);
  }
  // The woodwork is painted over the lights. The floor hides those below 518, so the town shows
  // mainly through the gaps of the railing between 448 and 518.
  p.setBrush(QColor(54, 36, 28));
  p.drawRect(QRectF(0, 0, 60, 600));
  p.drawRect(QRectF(740, 0, 60, 600));
  p.drawRect(QRectF(0, 0, 800, 56));
  p.drawRect(QRectF(0, 430, 800, 18));
  // Fifteen balusters, the first at 60 and the last at 732. With a width of 8 the last one ends at
  // 740, exactly where the right post begins.
  for (double x = 60; x < 740; x += 48) p.drawRect(QRectF(x, 448, 8, 70));
  p.drawRect(QRectF(0, 518, 800, 82));
  // The bell: a crown, the shoulders, the waist and the flared lip.
  p.drawRect(QRectF(322, 56, 16, 34));
  QPainterPath bell(QPointF(300, 110));
  bell.cubicTo(300, 90, 360, 90, 360, 110);
  bell.cubicTo(372, 150, 372, 230, 392, 280);
  bell.cubicTo(400, 300, 410, 306, 412, 318);
  bell.lineTo(248, 318);
  bell.cubicTo(250, 306, 260, 300, 268, 280);
  bell.cubicTo(288, 230, 288, 150, 300, 110);
  bell.closeSubpath();
  // The gradient spans the lip, from 248 to 412, so the highlight at 0.35 falls near x 305, left
  // of the bell's axis at 330, and rounds the metal.
  QLinearGradient bronze(248, 0, 412, 0);
  bronze.setColorAt(0, QColor(90, 70, 42));
  bronze.setColorAt(0.35, QColor(190, 156, 96));
  bronze.setColorAt(1, QColor(70, 54, 34));
  p.setBrush(bronze);
  p.drawPath(bell);
  p.setPen(QPen(QColor(120, 96, 60), 2));
  for (const double y : {130.0, 290.0}) p.drawLine(QPointF(270 + (y - 130) * -0.1, y), QPointF(390 + (y - 130) * 0.1, y));
}

void PaintMoon(QPainter& p) {
  DrawGlow(p, QPointF(610, 150), 150, QColor(220, 230, 255, 90));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 246, 226));
  p.drawEllipse(QPointF(610, 150), 56, 56);
  p.setBrush(QColor(220, 214, 196, 160));
  p.drawEllipse(QPointF(592, 138), 12, 10);
  p.drawEllipse(QPointF(628, 168), 9, 8);
}

// 詩織 at the bell, one hand on its rope, her long hair down her back.
void PaintShioriAtBell(QPainter& p) {
  // Her hem is at 520, just below the floor's upper edge at 518 in PaintBellFloor, so she stands
  // on the boards when this layer is shown over it.
  QPainterPath figure(QPointF(472, 520));
  figure.cubicTo(480, 450, 490, 380, 500, 334);  // the skirt's edge, up to the shoulder
  figure.cubicTo(504, 316, 514, 308, 528, 306);
  figure.lineTo(530, 290);                        // the neck
  figure.lineTo(542, 290);
  figure.lineTo(544, 306);
  figure.cubicTo(558, 308, 568, 316, 572, 334);
  figure.cubicTo(582, 380, 594, 450, 604, 520);
  figure.closeSubpath();
  QPainterPath head;
  head.addEllipse(QPointF(536, 268), 20, 23);
  QPainterPath hair(QPointF(516, 262));
  hair.cubicTo(510, 300, 514, 340, 524, 372);
  hair.lineTo(548, 372);
  hair.cubicTo(558, 340, 562, 300, 556, 262);
  hair.closeSubpath();
  figure = figure.united(head).united(hair);
  p.setPen(QPen(QColor(200, 214, 255), 2));
  p.setBrush(kSilhouette);
  p.drawPath(figure);
  // Her arm up to the rope.
  p.setPen(QPen(kSilhouette, 11, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(508, 320), QPointF(470, 284));
  p.setPen(QPen(QColor(200, 180, 140), 3));
  p.drawLine(QPointF(388, 220), QPointF(470, 280));
}

void PaintBellGlow(QPainter& p) {
  // The bell's axis in PaintBellFloor: halfway between the lip's ends at 248 and 412. Moving the
  // bell means moving this point too.
  const QPointF centre(330, 230);
  for (int i = 0; i < 14; ++i) {
    // The half step turns the fan so that no ray lies level; the first is at about 13 degrees and
    // the rest follow about 26 degrees apart.
    const double a = 2 * std::numbers::pi * (i + 0.5) / 14;
    QPainterPath ray(centre);
    ray.lineTo(centre + QPointF(std::cos(a - 0.025) * 420, std::sin(a - 0.025) * 420));
    ray.lineTo(centre + QPointF(std::cos(a + 0.025) * 420, std::sin(a + 0.025) * 420));
    ray.closeSubpath();
    p.setPen(Qt::NoPen);
    // The fade's radius equals the length of the rays, so they reach full transparency at their
    // tips and show no cut edge.
    QRadialGradient fade(centre, 420);
    fade.setColorAt(0, QColor(255, 230, 160, 70));
    fade.setColorAt(1, QColor(255, 230, 160, 0));
    p.setBrush(fade);
    p.drawPath(ray);
  }
  DrawGlow(p, centre, 190, QColor(255, 236, 180, 120));
  Dice dice(131);
  for (int i = 0; i < 50; ++i)
    DrawGlow(p, QPointF(dice.Uniform(0, 800), dice.Uniform(0, 440)), dice.Uniform(3, 8), QColor(255, 250, 220, 220));
}

void PaintBridgeAtNight(QPainter& p) {
  PaintNightSky(p, 360, 141);
  PaintNightWater(p, 360, 142);
  QPainterPath bridge(QPointF(-20, 350));
  // The deck starts and ends 20 beyond the screen, so its ends stay out of sight. At the middle
  // its top is at 300 and the arch below at 320, which leaves it 20 thick.
  bridge.quadTo(400, 250, 820, 350);
  bridge.lineTo(820, 380);
  bridge.lineTo(640, 380);
  bridge.cubicTo(600, 300, 200, 300, 160, 380);
  bridge.lineTo(-20, 380);
  bridge.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(16, 14, 30));
  p.drawPath(bridge);
  // A half-transparent patch on the water, as wide as the arch's opening from 160 to 640, grounds
  // the bridge.
  p.setBrush(QColor(16, 14, 30, 120));
  p.drawEllipse(QRectF(160, 380, 480, 80));
}

void PaintCrowd(QPainter& p) {
  Dice dice(151);
  p.setPen(Qt::NoPen);
  // The back row goes first, smaller and paler, so that the front row overlaps it. The bodies in
  // front reach 622 and are cut by the bottom edge, so they need no feet.
  for (int row = 0; row < 2; ++row) {
    for (double x = -20 + row * 30; x < 820; x += dice.Uniform(46, 70)) {
      const double scale = row == 0 ? 0.8 : 1.1;
      const double base = row == 0 ? 540 : 600;
      p.setBrush(row == 0 ? QColor(30, 24, 44) : QColor(14, 10, 22));
      p.drawRoundedRect(QRectF(x - 30 * scale, base - 70 * scale, 60 * scale, 90 * scale), 22 * scale, 22 * scale);
      // The head's lower edge is 69 scaled units above the base and the body's top 70, so the two
      // just overlap and leave no gap.
      p.drawEllipse(QPointF(x, base - 88 * scale), 17 * scale, 19 * scale);
      if (dice.Chance(0.25)) {
        p.drawEllipse(QPointF(x + 26 * scale, base - 96 * scale), 13 * scale, 13 * scale);
        p.drawRect(QRectF(x + 24 * scale, base - 86 * scale, 3 * scale, 20 * scale));
      }
    }
  }
}

void PaintWatermelonVeranda(QPainter& p) {
  FillVertical(p, QRectF(0, 0, kScreenWidth, 360), {{0, QColor(70, 70, 130)}, {0.6, QColor(230, 140, 110)}, {1, QColor(250, 190, 130)}});
  PaintRoundTree(p, QPointF(560, 360), 220, QColor(50, 70, 60), 161);
  // Sky, tree, grass and boards are painted from back to front with overlaps: the grass starts 30
  // above the sky's end and runs 20 under the boards at 430.
  PaintGrass(p, QRectF(0, 330, kScreenWidth, 120), QColor(60, 90, 60), 162);
  p.setPen(Qt::NoPen);
  p.setBrush(VerticalGradient(430, 600, {{0, QColor(132, 90, 60)}, {1, QColor(90, 58, 38)}}));
  p.drawRect(QRectF(0, 430, kScreenWidth, 170));
  p.setBrush(QColor(60, 40, 28));
  p.drawRect(QRectF(0, 0, kScreenWidth, 40));
  p.drawRect(QRectF(700, 40, 28, 390));
  // A plate of watermelon and a round fan.
  p.setBrush(QColor(236, 236, 230));
  p.drawEllipse(QRectF(250, 470, 260, 70));
  for (int i = 0; i < 3; ++i) {
    const QPointF at(300 + i * 80, 498);
    p.setBrush(QColor(60, 130, 60));
    // Qt counts these angles in sixteenths of a degree, so 180 * 16 is a half turn and gives a
    // slice with its flat side down. The red chord is 4 smaller on the curve, which leaves the
    // green as rind.
    p.drawChord(QRectF(at.x() - 34, at.y() - 30, 68, 60), 0, 180 * 16);
    p.setBrush(QColor(226, 60, 70));
    p.drawChord(QRectF(at.x() - 30, at.y() - 26, 60, 52), 0, 180 * 16);
    p.setBrush(QColor(30, 20, 20));
    // The middle seed sits 10 above the flat side and the outer two 6 above it, following the
    // curve of the slice.
    for (int s = -1; s <= 1; ++s) p.drawEllipse(at + QPointF(s * 12, -10 + std::abs(s) * 4), 2, 3);
  }
  p.setBrush(QColor(60, 90, 170));
  p.drawEllipse(QPointF(610, 520), 42, 38);
  p.setBrush(QColor(140, 100, 60));
  p.drawRect(QRectF(606, 556, 8, 44));
}

void PaintFireflies(QPainter& p) {
  // A half-transparent veil over the whole screen turns the base's dusk into night, so this layer
  // depends on its alpha being kept.
  FillVertical(p, QRectF(0, 0, kScreenWidth, kScreenHeight), {{0, QColor(10, 14, 40, 150)}, {1, QColor(10, 10, 30, 120)}});
  Dice dice(171);
  for (int i = 0; i < 40; ++i) {
    // The centres stay above 430, where the boards begin, so the fireflies hover over the garden.
    const QPointF at(dice.Uniform(20, 780), dice.Uniform(120, 420));
    DrawGlow(p, at, dice.Uniform(8, 16), QColor(200, 255, 120, 200));
  }
}

}  // namespace

std::vector<PictureJob> EventPictures() {
  // The bases are JPEG and cover the screen; the layers over them keep their alpha.
  auto event = [](const char16_t* name, PictureFormat format, std::function<void(QPainter&)> paint) {
    const bool base = format == PictureFormat::kJpeg;
    // The closure holds its own copies of the flag and the painter, because the job runs after
    // this function has returned.
    return Painted(name, format, !base, [base, paint] { return PaintScreen(base, paint); });
  };
  auto fireworks = [](QPointF first, double firstRadius, QColor firstColour, QPointF second, double secondRadius,
                      QColor secondColour, uint32_t seed) {
    // Copies the arguments for the same reason. A picture uses its seed and the next one, so seeds
    // are given two apart: 191 covers 191 and 192, and the next picture takes 193.
    return [=](QPainter& p) {
      PaintFirework(p, first, firstRadius, firstColour, seed);
      PaintFirework(p, second, secondRadius, secondColour, seed + 1);
    };
  };
  // Every entry is painted as a picture of its own in screen coordinates. A layer therefore knows
  // nothing of its base, and positions they share have to be kept equal by hand.
  return {
      event(u"EVA000000", PictureFormat::kJpeg, PaintLanternRiver),
      event(u"EVA100000", PictureFormat::kPng, PaintFloatingLanterns),
      event(u"EVA010000", PictureFormat::kTiff, PaintAkariAtWater),
      event(u"EVA001000", PictureFormat::kBmp, fireworks({560, 120}, 90, {255, 170, 60}, {700, 70}, 50, {255, 120, 170}, 181)),
      event(u"EVB000000", PictureFormat::kJpeg, PaintBellFloor),
      event(u"EVB100000", PictureFormat::kPng, PaintMoon),
      event(u"EVB010000", PictureFormat::kTiff, PaintShioriAtBell),
      event(u"EVB001000", PictureFormat::kBmp, PaintBellGlow),
      event(u"EVC0000", PictureFormat::kJpeg, PaintBridgeAtNight),
      event(u"EVC0100", PictureFormat::kTiff, PaintCrowd),
      event(u"EVC1000", PictureFormat::kPng, fireworks({300, 170}, 140, {255, 190, 70}, {640, 110}, 60, {255, 110, 150}, 191)),
      event(u"EVC2000", PictureFormat::kBmp, fireworks({540, 150}, 120, {140, 255, 170}, {190, 100}, 70, {190, 150, 255}, 193)),
      event(u"EVD0000", PictureFormat::kJpeg, PaintWatermelonVeranda),
      event(u"EVD1000", PictureFormat::kPng, PaintFireflies),
  };
}

}  // namespace demo
