// The turn screen: the town map "select/selbg" behind the buttons, the intro's background "turnbg"
// (the game writes the turn number at y 284 over it), and the place buttons "select/SEL_A_0" ...
// (normal) and "..._1" (under the pointer): single places 170 x 300, the joined AB and CD 356 x 300.
#include <QPainterPath>

#include <cmath>

#include "tools/demo_builder/painting.h"
#include "tools/demo_builder/pictures.h"
#include "tools/demo_builder/scenery_parts.h"

namespace demo {
namespace {

// Paints the screen where the player picks a place to go: two full backgrounds and a pair of
// pictures for each place button, one plain and one lit. The buttons are driven by a table whose
// rows carry the name, width, texts, colour and the icon functions to call, so a single painter
// serves both the single and the joined places. The closing function turns the backgrounds and the
// table into jobs, and the file names are built from the table's names.
constexpr int kSingleWidth = 170;
// Two single buttons of 170 and a gap of 16, so a joined button covers the width of the pair it
// replaces.
constexpr int kJoinedWidth = 356;
constexpr int kButtonHeight = 300;

QImage PaintMap() {
  return PaintScreen(true, [](QPainter& p) {
    FillVertical(p, QRectF(0, 0, kScreenWidth, kScreenHeight), {{0, QColor(232, 218, 186)}, {1, QColor(206, 186, 150)}});
    // The river winding through the town, and the roads.
    QPainterPath river(QPointF(-20, 140));
    // The two curves meet at (480, 260) heading almost the same way, so no corner shows. The ends
    // lie 20 outside the span of the road below, enough to hide round caps of radius 17.
    river.cubicTo(200, 60, 300, 320, 480, 260);
    river.cubicTo(640, 200, 700, 460, 820, 420);
    p.setPen(QPen(QColor(110, 150, 190), 34, Qt::SolidLine, Qt::RoundCap));
    // Without this the path would be filled as well as stroked, since a painter closes an open
    // curve to fill it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(river);
    p.setPen(QPen(QColor(170, 140, 100), 6, Qt::DashLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 520), QPointF(800, 470));
    p.drawLine(QPointF(400, 600), QPointF(360, 0));
    Dice dice(301);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
      // Translucent, so blocks that overlap come out darker and the river and roads show through
      // them.
      p.setBrush(QColor(160, 120, 90, 90));
      p.drawRect(QRectF(dice.Uniform(0, 780), dice.Uniform(0, 580), dice.Uniform(10, 22), dice.Uniform(8, 16)));
    }
    // The dark band runs from y 40 to 150 and holds both lines of text, which lie between 52 and
    // 136.
    p.fillRect(QRectF(0, 40, kScreenWidth, 110), QColor(60, 40, 30, 150));
    DrawShadowedText(p, QRectF(0, 52, kScreenWidth, 56), Qt::AlignCenter, QStringLiteral("夕暮れ。どこへ出かけよう？"),
                     MinchoFont(34, true), QColor(255, 240, 214));
    DrawShadowedText(p, QRectF(0, 106, kScreenWidth, 30), Qt::AlignCenter, QStringLiteral("行きたい場所を左クリック"),
                     GothicFont(18), QColor(240, 226, 200));
  });
}

QImage PaintIntro() {
  return PaintScreen(true, [](QPainter& p) {
    // The two equal middle stops make a flat band. On a screen 600 high it runs from y 270 to 330,
    // exactly between the two thin rules drawn last, where the turn number goes.
    FillVertical(p, QRectF(0, 0, kScreenWidth, kScreenHeight),
                 {{0, QColor(20, 16, 46)}, {0.45, QColor(70, 40, 70)}, {0.55, QColor(70, 40, 70)}, {1, QColor(20, 16, 40)}});
    PaintStars(p, QRectF(0, 0, kScreenWidth, 200), 90, 311);
    for (int i = 0; i < 11; ++i) {
      // The strings of lanterns keep to the top and the bottom, leaving the middle free for the
      // number.
      PaintPaperLantern(p, QPointF(40 + i * 72, 110 + (i % 2) * 14), 14, i % 2 ? QColor(240, 230, 210) : QColor(220, 70, 56), true);
      PaintFloatingLantern(p, QPointF(60 + i * 70, 470 + (i % 3) * 12), 12);
    }
    p.setPen(QPen(QColor(255, 220, 170, 120), 1));
    p.drawLine(QPointF(200, 270), QPointF(600, 270));
    p.drawLine(QPointF(200, 330), QPointF(600, 330));
  });
}

// The icons of the places, drawn into a box.
void PaintRiverIcon(QPainter& p, const QRectF& box) {
  p.setPen(QPen(QColor(200, 230, 255), 4, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 3; ++i) {
    // Each wave is four arches 20 wide, from 6 to 86 across the box. The control points lie 10
    // above the base line, so the arches rise 5, and the waves are 16 apart.
    QPainterPath wave(QPointF(box.left() + 6, box.top() + 24 + i * 16));
    for (int k = 0; k < 4; ++k)
      wave.quadTo(box.left() + 16 + k * 20, box.top() + 14 + i * 16, box.left() + 26 + k * 20, box.top() + 24 + i * 16);
    p.drawPath(wave);
  }
}

void PaintTowerIcon(QPainter& p, const QRectF& box) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 230, 200));
  p.drawRect(QRectF(box.center().x() - 14, box.top() + 22, 28, box.height() - 22));
  // The roof reaches 2 below the top of the wall, so no gap opens between them.
  p.drawPolygon(QPolygonF({QPointF(box.center().x() - 20, box.top() + 24), QPointF(box.center().x(), box.top()),
                           QPointF(box.center().x() + 20, box.top() + 24)}));
  p.setBrush(QColor(120, 70, 50));
  p.drawEllipse(QPointF(box.center().x(), box.top() + 40), 9, 9);
}

void PaintStallIcon(QPainter& p, const QRectF& box) {
  for (int i = 0; i < 3; ++i)
    PaintPaperLantern(p, QPointF(box.left() + 20 + i * 30, box.top() + 36 + (i % 2) * 8), 11, QColor(230, 70, 56), true);
}

void PaintBridgeIcon(QPainter& p, const QRectF& box) {
  p.setPen(QPen(QColor(255, 230, 200), 5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree, counted anticlockwise from the right. Starting at 20 and
  // sweeping 140 ends at 160, which leaves just the crown of the ellipse, above the deck at 64.
  p.drawArc(QRectF(box.left() + 4, box.top() + 20, box.width() - 8, 70), 20 * 16, 140 * 16);
  p.drawLine(QPointF(box.left() + 2, box.top() + 64), QPointF(box.right() - 2, box.top() + 64));
}

struct PlaceButton {
  const char16_t* name;  // "A", "AB", ...
  int width;
  const char* title;
  const char* hint;
  QColor colour;
  // Drawn from left to right, each into its own box of 100 x 90; a joined place lists the icons of
  // both its halves.
  std::vector<void (*)(QPainter&, const QRectF&)> icons;
};

const PlaceButton kButtons[] = {
    {u"A", kSingleWidth, "河原", "川のせせらぎ", QColor(56, 120, 130), {PaintRiverIcon}},
    {u"B", kSingleWidth, "時計塔", "止まった時計", QColor(150, 76, 60), {PaintTowerIcon}},
    {u"C", kSingleWidth, "夜市", "おみくじの屋台", QColor(170, 50, 60), {PaintStallIcon}},
    {u"D", kSingleWidth, "橋", "夕焼けの川", QColor(70, 70, 130), {PaintBridgeIcon}},
    {u"AB", kJoinedWidth, "川沿いの道", "河原から時計塔へ", QColor(80, 100, 110), {PaintRiverIcon, PaintTowerIcon}},
    {u"CD", kJoinedWidth, "夜店通り", "市場から橋まで", QColor(150, 56, 70), {PaintStallIcon, PaintBridgeIcon}},
};

QImage PaintPlaceButton(const PlaceButton& button, bool hover) {
  // The canvas has the colour at the foot of the map's gradient, so the corners outside the
  // rounded card blend with the map.
  QImage image = NewCanvas(button.width, kButtonHeight, QColor(206, 186, 150));
  QPainter p(&image);
  PrepareSmooth(p);
  // The inset of 4 leaves room for the hover outline, which is 4 wide and reaches 2 beyond the
  // card.
  const QRectF card(4, 4, button.width - 8, kButtonHeight - 8);
  const QColor colour = hover ? button.colour.lighter(130) : button.colour;
  p.setPen(QPen(hover ? QColor(255, 210, 130) : QColor(90, 60, 40), hover ? 4 : 2));
  p.setBrush(VerticalGradient(card.top(), card.bottom(), {{0, colour.lighter(115)}, {1, colour.darker(135)}}));
  p.drawRoundedRect(card, 14, 14);
  if (hover) DrawGlow(p, QPointF(button.width / 2.0, 90), 90, QColor(255, 220, 160, 90));
  const double iconWidth = 100;
  // Centres the row of icons with 20 between them. One icon on a single button starts at (170 -
  // 100) / 2 = 35; two on a joined button start at (356 - 200 - 20) / 2 = 68 and 188.
  const double iconsLeft = (button.width - iconWidth * button.icons.size() - 20.0 * (button.icons.size() - 1)) / 2;
  for (size_t i = 0; i < button.icons.size(); ++i)
    button.icons[i](p, QRectF(iconsLeft + i * (iconWidth + 20), 40, iconWidth, 90));
  DrawShadowedText(p, QRectF(0, 160, button.width, 50), Qt::AlignCenter, QString::fromUtf8(button.title),
                   MinchoFont(button.width > kSingleWidth ? 32 : 30, true), QColor(255, 246, 230));
  DrawShadowedText(p, QRectF(0, 220, button.width, 30), Qt::AlignCenter, QString::fromUtf8(button.hint), GothicFont(15),
                   QColor(250, 236, 214));
  return image;
}

}  // namespace

// The button jobs refer to rows of the static table, which outlives them, but copy the hover flag
// because it changes with each turn of the loop. A row named "AB" gives "select/SEL_AB_0" and
// "select/SEL_AB_1".
std::vector<PictureJob> TurnPictures() {
  std::vector<PictureJob> jobs{
      Painted(u"select/selbg", PictureFormat::kJpeg, false, PaintMap),
      Painted(u"turnbg", PictureFormat::kJpeg, false, PaintIntro),
  };
  for (const PlaceButton& button : kButtons)
    for (const bool hover : {false, true})
      jobs.push_back(Painted(u"select/SEL_" + std::u16string(button.name) + (hover ? u"_1" : u"_0"), PictureFormat::kPng,
                             false, [&button, hover] { return PaintPlaceButton(button, hover); }));
  return jobs;
}

}  // namespace demo
