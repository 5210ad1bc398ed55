// The three characters: 灯 (A), a lantern maker's daughter in a yukata; 詩織 (B), the clockmaker's
// granddaughter in a work apron; 千代 (C), the hero's grandmother. Each has bodies ("A000100": the
// figure with its hair, no face) and faces ("A000001": eyes, brows and mouth alone) that the
// character commands draw over each other at the same x, and a round face in the backlog.
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/format.h"
#include "tools/demo_builder/painting.h"
#include "tools/demo_builder/pictures.h"

namespace demo {
namespace {

constexpr int kFigureWidth = 300;
constexpr int kFigureHeight = 600;
constexpr int kFaceHeight = 300;  // faces cover the head only
// The middle of the head, from which most of the drawing is measured. Bodies and faces share it,
// so a face drawn at the same x and top as its body lands in place.
const QPointF kHead(150, 150);

enum class Hair { kBob, kLong, kBun };
enum class Outfit { kYukata, kApron, kKimono };

// trim colours whatever sets the outfit off: the ribbon and obi of the yukata, the apron, or the
// sash of the kimono.
struct Look {
  QColor skin, hair, eyes, cloth, trim;
  Hair hair_style;
  Outfit outfit;
};

const Look kAkari{{252, 226, 206}, {128, 78, 46}, {176, 110, 48}, {238, 146, 78}, {204, 48, 58}, Hair::kBob, Outfit::kYukata};
const Look kShiori{{250, 230, 216}, {38, 36, 52}, {58, 78, 140}, {50, 60, 106}, {152, 112, 78}, Hair::kLong, Outfit::kApron};
const Look kChiyo{{244, 220, 200}, {190, 186, 182}, {92, 70, 56}, {112, 82, 132}, {70, 52, 88}, Hair::kBun, Outfit::kKimono};

// Runs from the left temple over the forehead to the right one, down to the chin and back up,
// ending where it began. The forehead's control points lie at y 60, but the curve itself rises
// only to y 80.
QPainterPath FaceOutline() {
  QPainterPath path(QPointF(kHead.x() - 58, kHead.y() - 10));
  path.cubicTo(kHead.x() - 60, kHead.y() - 90, kHead.x() + 60, kHead.y() - 90, kHead.x() + 58, kHead.y() - 10);
  path.cubicTo(kHead.x() + 56, kHead.y() + 40, kHead.x() + 22, kHead.y() + 68, kHead.x(), kHead.y() + 70);
  path.cubicTo(kHead.x() - 22, kHead.y() + 68, kHead.x() - 56, kHead.y() + 40, kHead.x() - 58, kHead.y() - 10);
  return path;
}

// PaintBody calls this first, so the head and the clothes cover the inner part and just the rim
// shows. It is darker than the front hair to look further back.
void PaintBackHair(QPainter& p, const Look& look) {
  p.setPen(Qt::NoPen);
  p.setBrush(look.hair.darker(115));
  switch (look.hair_style) {
    case Hair::kBob:
      p.drawRoundedRect(QRectF(kHead.x() - 80, kHead.y() - 78, 160, 150), 70, 60);
      break;
    case Hair::kLong: {
      // The long hair falls from the temples to y 440; the ellipse afterwards rounds off the
      // crown, which the path leaves flat.
      QPainterPath path(QPointF(kHead.x() - 70, kHead.y() - 40));
      path.cubicTo(kHead.x() - 90, kHead.y() + 80, kHead.x() - 100, kHead.y() + 200, kHead.x() - 80, kHead.y() + 290);
      path.lineTo(kHead.x() + 80, kHead.y() + 290);
      path.cubicTo(kHead.x() + 100, kHead.y() + 200, kHead.x() + 90, kHead.y() + 80, kHead.x() + 70, kHead.y() - 40);
      path.closeSubpath();
      p.drawPath(path);
      p.drawEllipse(QPointF(kHead.x(), kHead.y() - 30), 76, 62);
      break;
    }
    case Hair::kBun:
      // Just the knot, from y 38 to 94; its lower part disappears behind the head and the front
      // hair.
      p.drawEllipse(QPointF(kHead.x(), kHead.y() - 84), 34, 28);
      break;
  }
}

// Painted last in PaintBody, because it has to overlap the forehead and the tops of the ears.
void PaintFrontHair(QPainter& p, const Look& look) {
  p.setPen(Qt::NoPen);
  p.setBrush(VerticalGradient(kHead.y() - 80, kHead.y() + 60, {{0, look.hair.lighter(125)}, {1, look.hair}}));
  // The cap starts and ends at y 180 beside the eyes, or at y 130 for the bun, which leaves the
  // temples bare.
  QPainterPath cap(QPointF(kHead.x() - 64, kHead.y() + (look.hair_style == Hair::kBun ? -20 : 30)));
  // Over the crown from left to right. With ends at 180 and control points at 36 the top comes to
  // y 72, above the face's 80, so no skin shows over the hair.
  cap.cubicTo(kHead.x() - 78, kHead.y() - 114, kHead.x() + 78, kHead.y() - 114, kHead.x() + 64,
              kHead.y() + (look.hair_style == Hair::kBun ? -20 : 30));
  if (look.hair_style == Hair::kBun) {
    // Swept back: only a band over the forehead.
    cap.cubicTo(kHead.x() + 40, kHead.y() - 56, kHead.x() - 40, kHead.y() - 56, kHead.x() - 64, kHead.y() - 20);
  } else {
    // Bangs: a row of locks ending above the eyes.
    const double fringe = look.hair_style == Hair::kLong ? kHead.y() - 22 : kHead.y() - 18;
    cap.lineTo(kHead.x() + 54, fringe + 30);
    // Six locks of 18 pixels lead from x 204 back to x 96, exactly the width between the two
    // straight sides. The tips end 4 or 10 below the fringe line in turn, so that the row looks
    // uneven.
    for (int i = 0; i < 6; ++i) {
      const double x0 = kHead.x() + 54 - i * 18;
      cap.quadTo(x0 - 5, fringe - 12, x0 - 9, fringe + (i % 2 ? 4 : 10));
      cap.quadTo(x0 - 13, fringe - 10, x0 - 18, fringe + 2);
    }
    cap.lineTo(kHead.x() - 54, fringe + 30);
  }
  cap.closeSubpath();
  p.drawPath(cap);
  if (look.hair_style == Hair::kLong) {
    // Long locks in front of the shoulders.
    for (int side = -1; side <= 1; side += 2) {
      // side is -1 and then 1, and multiplies each x offset, so one set of numbers draws both
      // locks as mirror images. The later loops over side work the same way.
      QPainterPath lock(QPointF(kHead.x() + side * 56, kHead.y() - 10));
      lock.cubicTo(kHead.x() + side * 70, kHead.y() + 80, kHead.x() + side * 66, kHead.y() + 160, kHead.x() + side * 74,
                   kHead.y() + 210);
      lock.lineTo(kHead.x() + side * 52, kHead.y() + 200);
      lock.cubicTo(kHead.x() + side * 50, kHead.y() + 120, kHead.x() + side * 48, kHead.y() + 40, kHead.x() + side * 44,
                   kHead.y() - 10);
      lock.closeSubpath();
      p.drawPath(lock);
    }
  }
  if (look.hair_style == Hair::kBob) {
    // A red ribbon over the right ear.
    p.setBrush(look.trim);
    const QPointF knot(kHead.x() + 50, kHead.y() - 58);
    p.drawPolygon(QPolygonF({knot, knot + QPointF(-26, -16), knot + QPointF(-22, 14)}));
    p.drawPolygon(QPolygonF({knot, knot + QPointF(24, -18), knot + QPointF(22, 14)}));
    p.setBrush(look.trim.darker(130));
    p.drawEllipse(knot, 6, 6);
  }
  if (look.hair_style == Hair::kBun) {
    p.setPen(QPen(QColor(150, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kHead.x() - 40, kHead.y() - 100), QPointF(kHead.x() + 38, kHead.y() - 74));
    // The pin was a stroke; the bead on its end is a fill without an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 200, 90));
    p.drawEllipse(QPointF(kHead.x() + 40, kHead.y() - 73), 5, 5);
  }
}

// Paints from back to front: neck, torso, collar, belt or apron, sleeves, hands. Pose 1 lets the
// arms hang; any other pose joins the hands in front.
void PaintOutfit(QPainter& p, const Look& look, int pose) {
  // Half the width of the shoulders, from which torso, belt, sleeves and hands are all measured.
  const double shoulders = look.outfit == Outfit::kKimono ? 66 : 74;
  const double neckY = kHead.y() + 62, shoulderY = kHead.y() + 100;
  p.setPen(Qt::NoPen);
  p.setBrush(look.skin.darker(104));
  // The neck reaches from y 212 to 258. The chin, at y 220, and the torso, from y 246, later cover
  // its two ends.
  p.drawRect(QRectF(kHead.x() - 16, neckY, 32, 46));
  QPainterPath torso(QPointF(kHead.x() - 20, neckY + 34));
  torso.cubicTo(kHead.x() - shoulders, shoulderY - 6, kHead.x() - shoulders - 10, shoulderY + 10, kHead.x() - shoulders - 14,
                shoulderY + 60);
  // The sides widen down to the lower edge of the picture, so the figure has no feet or hem.
  torso.lineTo(kHead.x() - shoulders - 26, kFigureHeight);
  torso.lineTo(kHead.x() + shoulders + 26, kFigureHeight);
  torso.lineTo(kHead.x() + shoulders + 14, shoulderY + 60);
  torso.cubicTo(kHead.x() + shoulders + 10, shoulderY + 10, kHead.x() + shoulders, shoulderY - 6, kHead.x() + 20, neckY + 34);
  torso.closeSubpath();
  p.setBrush(VerticalGradient(shoulderY, kFigureHeight, {{0, look.cloth.lighter(108)}, {1, look.cloth.darker(118)}}));
  p.drawPath(torso);
  // The collar: crossed for the yukata and the kimono, round for the dress.
  if (look.outfit == Outfit::kApron) {
    p.setBrush(QColor(244, 244, 240));
    // Qt counts angles in sixteenths of a degree from three o'clock, counter-clockwise: starting
    // at 180 and going 180 further gives the lower half of the ellipse.
    p.drawChord(QRectF(kHead.x() - 44, neckY + 16, 88, 60), 180 * 16, 180 * 16);
  } else {
    p.setPen(QPen(QColor(246, 242, 232), 9, Qt::SolidLine, Qt::FlatCap));
    // The second band is drawn over the first where they cross, which decides the side of the
    // garment that lies on top.
    p.drawLine(QPointF(kHead.x() - 22, neckY + 30), QPointF(kHead.x() + 12, neckY + 120));
    p.drawLine(QPointF(kHead.x() + 22, neckY + 30), QPointF(kHead.x() - 6, neckY + 104));
    p.setPen(Qt::NoPen);
  }
  if (look.outfit == Outfit::kYukata) {
    // White flowers on the cloth, and the red obi.
    Dice dice(81);
    // The clip keeps flowers near the edge from spilling off the cloth.
    p.save();
    p.setClipPath(torso);
    p.setBrush(QColor(255, 250, 240, 220));
    for (int i = 0; i < 26; ++i) {
      const QPointF at(dice.Uniform(40, 260), dice.Uniform(shoulderY + 10, kFigureHeight));
      for (int petal = 0; petal < 5; ++petal) {
        // Five petals, 72 degrees apart and 5 pixels from the middle. Neighbouring centres are
        // about 5.9 apart and the petals 7.2 wide, so they join into one flower.
        const double a = petal * 2 * std::numbers::pi / 5;
        p.drawEllipse(at + QPointF(std::cos(a) * 5, std::sin(a) * 5), 3.6, 3.6);
      }
    }
    // Ends the clip before the obi, which may reach slightly past the torso.
    p.restore();
    p.setBrush(look.trim);
    // 184 pixels wide, from x 58 to 242, which is about the torso's width at this height.
    p.drawRect(QRectF(kHead.x() - shoulders - 18, 372, (shoulders + 18) * 2, 52));
    p.setBrush(QColor(250, 210, 90));
    p.drawRect(QRectF(kHead.x() - shoulders - 18, 394, (shoulders + 18) * 2, 6));
  } else if (look.outfit == Outfit::kApron) {
    p.setBrush(look.trim);
    // Reaches down to y 620, past the picture's 600, so the lower rounded corners are cut off and
    // the apron seems to go on.
    p.drawRoundedRect(QRectF(kHead.x() - 62, 340, 124, 280), 10, 10);
    p.setBrush(look.trim.darker(120));
    p.drawRoundedRect(QRectF(kHead.x() - 30, 420, 60, 40), 6, 6);
  } else {
    p.setBrush(look.trim);
    p.drawRect(QRectF(kHead.x() - shoulders - 18, 388, (shoulders + 18) * 2, 40));
  }
  // Arms: down the sides, or the hands together in front.
  p.setBrush(VerticalGradient(shoulderY, 520, {{0, look.cloth.lighter(104)}, {1, look.cloth.darker(125)}}));
  for (int side = -1; side <= 1; side += 2) {
    // Starts at the outer shoulder; closeSubpath later joins the inner shoulder to it. Coming
    // after belt and apron, the sleeves lie over both.
    QPainterPath sleeve(QPointF(kHead.x() + side * (shoulders + 4), shoulderY + 4));
    if (pose == 1) {
      sleeve.cubicTo(kHead.x() + side * (shoulders + 30), shoulderY + 80, kHead.x() + side * (shoulders + 34),
                     shoulderY + 180, kHead.x() + side * (shoulders + 30), shoulderY + 250);
      sleeve.lineTo(kHead.x() + side * (shoulders - 4), shoulderY + 250);
      sleeve.cubicTo(kHead.x() + side * (shoulders - 6), shoulderY + 180, kHead.x() + side * (shoulders - 10),
                     shoulderY + 80, kHead.x() + side * (shoulders - 20), shoulderY + 30);
    } else {
      // The forearm bends inwards to 18 pixels from the middle, leaving a gap between the two
      // cuffs for the hands.
      sleeve.cubicTo(kHead.x() + side * (shoulders + 30), shoulderY + 70, kHead.x() + side * (shoulders + 20),
                     shoulderY + 150, kHead.x() + side * 18, shoulderY + 190);
      sleeve.lineTo(kHead.x() + side * 8, shoulderY + 160);
      sleeve.cubicTo(kHead.x() + side * (shoulders - 10), shoulderY + 130, kHead.x() + side * (shoulders - 14),
                     shoulderY + 70, kHead.x() + side * (shoulders - 20), shoulderY + 30);
    }
    sleeve.closeSubpath();
    p.drawPath(sleeve);
  }
  // After the sleeves, so that the hands cover their open ends. In pose 1 a cuff runs from
  // shoulders - 4 to shoulders + 30, and the hand sits at its middle, shoulders + 13.
  p.setBrush(look.skin);
  if (pose == 1) {
    for (int side = -1; side <= 1; side += 2)
      p.drawEllipse(QPointF(kHead.x() + side * (shoulders + 13), shoulderY + 256), 13, 15);
  } else {
    // One ellipse stands for both hands and bridges the gap between the cuffs.
    p.drawEllipse(QPointF(kHead.x(), shoulderY + 178), 22, 17);
  }
}

// The order of the steps is the order of depth, with the front hair nearest. Eyes, brows and mouth
// are left out, since PaintFace makes them as separate pictures.
QImage PaintBody(const Look& look, int pose) {
  QImage image = NewCanvas(kFigureWidth, kFigureHeight);
  QPainter p(&image);
  PrepareSmooth(p);
  PaintBackHair(p, look);
  PaintOutfit(p, look, pose);
  p.setPen(Qt::NoPen);
  p.setBrush(look.skin);
  // The ears are centred on the edge of the face, which is painted next and hides their inner
  // halves.
  p.drawEllipse(QPointF(kHead.x() - 58, kHead.y() + 4), 9, 14);
  p.drawEllipse(QPointF(kHead.x() + 58, kHead.y() + 4), 9, 14);
  p.setBrush(VerticalGradient(kHead.y() - 70, kHead.y() + 70, {{0, look.skin}, {1, look.skin.darker(106)}}));
  p.drawPath(FaceOutline());
  PaintFrontHair(p, look);
  return image;
}

enum class Eyes { kOpen, kWide, kClosed };
enum class Mouth { kSmile, kOpenSmile, kSmallO, kCalm };

struct Expression {
  Eyes eyes;
  Mouth mouth;
  bool blush;
  double brows;  // how far the brows are raised
};

// side is -1 for the eye on the left of the picture and 1 for the other, and mirrors what points
// outwards.
void PaintEye(QPainter& p, const Look& look, QPointF at, Eyes eyes, int side) {
  if (eyes == Eyes::kClosed) {
    p.setPen(QPen(QColor(60, 40, 36), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc(QPointF(at.x() - 13, at.y() + 3));
    arc.quadTo(at.x(), at.y() - 9, at.x() + 13, at.y() + 3);
    p.drawPath(arc);
    return;
  }
  // Wide eyes enlarge the white, the height of the iris and the lash. The pupil keeps its size, so
  // more white shows around it.
  const double scale = eyes == Eyes::kWide ? 1.18 : 1.0;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawEllipse(at, 13 * scale, 12 * scale);
  p.setBrush(VerticalGradient(at.y() - 12, at.y() + 12, {{0, look.eyes.darker(150)}, {1, look.eyes.lighter(130)}}));
  p.drawEllipse(at + QPointF(side * 1, 1), 8.5, 11 * scale);
  p.setBrush(QColor(30, 24, 28));
  p.drawEllipse(at + QPointF(side * 1, 2), 4, 6);
  p.setBrush(QColor(255, 255, 255, 230));
  // Not multiplied by side: both highlights sit to the upper left, as from a single light.
  p.drawEllipse(at + QPointF(-3, -5), 3, 3);
  p.setPen(QPen(QColor(50, 34, 32), 3.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // The outer end reaches 2 pixels further than the inner one and lies 4 higher for an open eye,
  // which lifts the corner.
  QPainterPath lash(QPointF(at.x() - side * 14, at.y() - 2 * scale));
  lash.quadTo(at.x(), at.y() - 16 * scale, at.x() + side * 16, at.y() - 6 * scale);
  p.drawPath(lash);
}

// The canvas is as wide as a body's and starts at the same top, so the finished face needs no
// offset of its own.
QImage PaintFace(const Look& look, const Expression& expression) {
  QImage image = NewCanvas(kFigureWidth, kFaceHeight);
  QPainter p(&image);
  PrepareSmooth(p);
  const double eyeY = kHead.y() + 8;
  for (int side = -1; side <= 1; side += 2) {
    PaintEye(p, look, QPointF(kHead.x() + side * 26, eyeY), expression.eyes, side);
    p.setPen(QPen(look.hair.darker(120), 2.5, Qt::SolidLine, Qt::RoundCap));
    // y grows downwards, so raising is subtracting: with brows 6 the line lies at 158 - 24 - 6 =
    // 128.
    const double browY = eyeY - 24 - expression.brows;
    p.drawLine(QPointF(kHead.x() + side * 14, browY + 2), QPointF(kHead.x() + side * 36, browY - 1));
    if (expression.blush) DrawGlow(p, QPointF(kHead.x() + side * 38, eyeY + 24), 16, QColor(250, 120, 130, 120));
  }
  const QPointF mouth(kHead.x(), kHead.y() + 46);
  p.setPen(QPen(QColor(150, 70, 64), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  switch (expression.mouth) {
    case Mouth::kSmile: {
      QPainterPath smile(mouth + QPointF(-11, -2));
      // The control point is 7 below the mouth's centre, but the curve passes only 2.5 below it,
      // with the corners 2 above.
      smile.quadTo(mouth + QPointF(0, 7), mouth + QPointF(11, -2));
      p.drawPath(smile);
      break;
    }
    case Mouth::kCalm:
      p.drawLine(mouth + QPointF(-7, 0), mouth + QPointF(7, 0));
      break;
    case Mouth::kOpenSmile:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(190, 70, 72));
      // The lower half of an ellipse, flat on top at 1 below the centre and 12 deep at the lowest
      // point; the lighter ellipse fits inside it.
      p.drawChord(QRectF(mouth.x() - 12, mouth.y() - 10, 24, 22), 180 * 16, 180 * 16);
      p.setBrush(QColor(240, 140, 140));
      p.drawEllipse(mouth + QPointF(0, 6), 6, 3);
      break;
    case Mouth::kSmallO:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(170, 64, 66));
      p.drawEllipse(mouth + QPointF(0, 2), 5, 6);
      break;
  }
  return image;
}

// One row yields a picture per pose and one per entry of faces, all in the same file format.
struct Character {
  const char16_t* letter;
  const Look* look;
  int poses;
  std::vector<Expression> faces;
  PictureFormat format;
};

// The order of the expressions fixes their numbers in the member names: the first is face 01.
const Character kCharacters[] = {
    {u"A", &kAkari, 2,
     {{Eyes::kOpen, Mouth::kSmile, false, 0}, {Eyes::kWide, Mouth::kSmallO, false, 6}, {Eyes::kClosed, Mouth::kOpenSmile, true, 2}},
     PictureFormat::kPng},
    {u"B", &kShiori, 2,
     {{Eyes::kOpen, Mouth::kCalm, false, 0}, {Eyes::kWide, Mouth::kSmallO, false, 5}, {Eyes::kOpen, Mouth::kSmile, true, 1}},
     PictureFormat::kTiff},
    {u"C", &kChiyo, 1, {{Eyes::kClosed, Mouth::kSmile, false, 0}, {Eyes::kClosed, Mouth::kOpenSmile, false, 3}},
     PictureFormat::kBmp},
};

// The backlog's faces: a cell of 48 x 48 per face number, the head of body 1 with face 1.
QImage PaintBacklogFaces(const Gallery& gallery, const Layout& layout) {
  int cells = 0;
  // The strip is as long as the highest face number demands. Numbers 0 and 2 give three cells, 144
  // pixels, with the middle one left empty.
  for (const auto& [letter, number] : layout.faceNumbers) cells = std::max(cells, number + 1);
  QImage image = NewCanvas(48 * cells, 48);
  QPainter p(&image);
  PrepareSmooth(p);
  for (const auto& [letter, number] : layout.faceNumbers) {
    const std::u16string name(1, letter);
    QImage head = NewCanvas(kFigureWidth, kFaceHeight);
    {
      // The scope ends this painter before head is itself drawn as a source.
      QPainter h(&head);
      // The canvas is 300 high, so the body is cut off at the chest; the face has to follow it to
      // lie on top.
      h.drawImage(0, 0, gallery[name + u"000100"]);
      h.drawImage(0, 0, gallery[name + u"000001"]);
    }
    // A margin of 2 on each side leaves room for the rim: number 1 covers x 50 to 94.
    const QRectF cell(48 * number + 2, 2, 44, 44);
    QPainterPath circle;
    circle.addEllipse(cell);
    // Limits the clip to the portrait. Without the restore it would cut the rim in half and stay
    // in force for the following cells.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 244, 230));
    p.drawEllipse(cell);
    p.setClipPath(circle);
    // A square of 156 pixels around the head, from (72, 66), shrunk to the 44 of the circle.
    p.drawImage(cell, head, QRectF(kHead.x() - 78, kHead.y() - 84, 156, 156));
    p.restore();
    p.setPen(QPen(QColor(210, 160, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(cell);
  }
  return image;
}

}  // namespace

// Only describes the work; nothing is painted until a job's function is called. Pose 1 of A is
// named "A000100" and its second face "A000002".
std::vector<PictureJob> CharacterPictures(const Layout& layout) {
  std::vector<PictureJob> jobs;
  // The loop variable must be a reference: the jobs capture it, and it then stands for an element
  // of kCharacters, which outlives them. A copy would be gone after each turn.
  for (const Character& character : kCharacters) {
    const std::u16string letter = character.letter;
    for (int pose = 1; pose <= character.poses; ++pose)
      jobs.push_back(Painted(platform::Format(u"%s00%02d00", letter, pose), character.format, true,
                             [&character, pose] { return PaintBody(*character.look, pose); }));
    // Indexes start at 0 and names at 1, hence face + 1 in the name but face in the lookup.
    for (size_t face = 0; face < character.faces.size(); ++face)
      jobs.push_back(Painted(platform::Format(u"%s0000%02d", letter, static_cast<int>(face + 1)), character.format, true,
                             [&character, face] { return PaintFace(*character.look, character.faces[face]); }));
  }
  // In the last stage because it reads body 01 and face 01 from the gallery. The job keeps a
  // reference to layout, so the caller's layout must live until the job has run.
  jobs.push_back(Derived(Stage::kFromLayers, u"title/backlogface", PictureFormat::kBmp, true,
                         [&layout](const Gallery& gallery) { return PaintBacklogFaces(gallery, layout); }));
  return jobs;
}

}  // namespace demo
