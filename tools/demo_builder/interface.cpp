// "SYSTEM", the interface picture, at the places the game takes its cells from:
//   (0, 16)   two click-wait icons of four 16 x 16 frames each
//   (0, 40)   the message window's background, 800 x 200, white where the window colour shows
//   (72, 240) the frames of the boxes and the choice backgrounds: three bars of 584 x 40, 2 apart,
//             so that a cell of 40, 42, 82 or 124 rows holds whole bars
//   (0, 240)  the backlog's scroll bar, 32 x 568; (32, 240) its thumb, 24 x 32
//   (752, 288) the window's five buttons of 48 x 24, one above the other
//   (752, 408) the page-end icon, 24 x 24
#include <QPainterPath>

#include <cmath>
#include <numbers>

#include "tools/demo_builder/painting.h"
#include "tools/demo_builder/pictures.h"

namespace demo {
namespace {

constexpr int kSystemWidth = 800;
constexpr int kSystemHeight = 808;

const QColor kPanel(22, 26, 52, 230);
const QColor kEdge(255, 255, 255, 170);
const QColor kWarm(255, 236, 200);

void PaintTriangleDown(QPainter& p, QPointF centre, double size, QColor colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({centre + QPointF(-size, -size * 0.6), centre + QPointF(size, -size * 0.6),
                           centre + QPointF(0, size * 0.7)}));
}

void PaintClickIcons(QPainter& p) {
  // Kind 0: a triangle bobbing; kind 1: a star turning.
  static const double kBob[] = {0, 1.5, 3, 1.5};
  for (int frame = 0; frame < 4; ++frame) {
    PaintTriangleDown(p, QPointF(8 + frame * 16, 22 + kBob[frame]), 5, kWarm);
    const QPointF centre(64 + 8 + frame * 16, 24);
    QPainterPath star;
    for (int i = 0; i < 8; ++i) {
      const double a = (i * 45 + frame * 22.5) * std::numbers::pi / 180;
      const double r = i % 2 ? 2.5 : 6.5;
      const QPointF at = centre + QPointF(std::cos(a) * r, std::sin(a) * r);
      if (i == 0) star.moveTo(at);
      else star.lineTo(at);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kWarm);
    p.drawPath(star);
  }
}

void PaintMessageBackground(QPainter& p) {
  // The game ANDs these pixels with the window colour bit by bit, so every pixel is white (a grey
  // would drop some colours' bits and band): the panel fades and its inner edge shows by alpha alone.
  const QRectF panel(6, 40 + 28, 788, 168);
  p.setPen(Qt::NoPen);
  p.setBrush(VerticalGradient(panel.top(), panel.bottom(), {{0, QColor(255, 255, 255, 235)}, {1, QColor(255, 255, 255, 190)}}));
  p.drawRoundedRect(panel, 16, 16);
  p.setPen(QPen(QColor(255, 255, 255), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(panel.adjusted(4, 4, -4, -4), 12, 12);
}

void PaintBars(QPainter& p) {
  for (int i = 0; i < 3; ++i) {
    const QRectF bar(72 + 1, 240 + 42 * i + 1, 582, 38);
    p.setPen(QPen(kEdge, 1.5));
    p.setBrush(kPanel);
    p.drawRoundedRect(bar, 9, 9);
    p.setPen(QPen(WithAlpha(kWarm, 90), 1));
    p.drawLine(QPointF(bar.left() + 20, bar.bottom() - 5), QPointF(bar.right() - 20, bar.bottom() - 5));
  }
}

void PaintScrollBar(QPainter& p) {
  const QRectF track(4, 240 + 22, 24, 568 - 44);
  p.setPen(QPen(kEdge, 1));
  p.setBrush(QColor(20, 24, 48, 200));
  p.drawRoundedRect(track, 10, 10);
  auto arrow = [&](double y, double direction) {
    p.setPen(Qt::NoPen);
    p.setBrush(kWarm);
    p.drawPolygon(QPolygonF({QPointF(16, y - 6 * direction), QPointF(8, y + 5 * direction), QPointF(24, y + 5 * direction)}));
  };
  arrow(240 + 10, 1);
  arrow(240 + 568 - 10, -1);
  const QRectF thumb(32 + 2, 240 + 2, 20, 28);
  p.setPen(QPen(QColor(140, 110, 70), 1));
  p.setBrush(VerticalGradient(thumb.top(), thumb.bottom(), {{0, QColor(255, 240, 210)}, {1, QColor(226, 196, 150)}}));
  p.drawRoundedRect(thumb, 8, 8);
}

void PaintButtons(QPainter& p) {
  static const char* const kLabels[] = {"LOG", "SKIP", "AUTO", "Q.SAVE", "Q.LOAD"};
  for (int i = 0; i < 5; ++i) {
    const QRectF cell(752, 288 + 24 * i, 48, 24);
    const QRectF button = cell.adjusted(2, 2, -2, -2);
    p.setPen(QPen(WithAlpha(kWarm, 220), 1));
    p.setBrush(QColor(30, 36, 72, 210));
    p.drawRoundedRect(button, 6, 6);
    DrawShadowedText(p, button, Qt::AlignCenter, QString::fromLatin1(kLabels[i]), GothicFont(10, true), QColor(255, 255, 255));
  }
}

QImage PaintSystem() {
  QImage image = NewCanvas(kSystemWidth, kSystemHeight);
  QPainter p(&image);
  PrepareSmooth(p);
  PaintClickIcons(p);
  PaintMessageBackground(p);
  PaintBars(p);
  PaintScrollBar(p);
  PaintButtons(p);
  DrawGlow(p, QPointF(764, 420), 12, QColor(255, 210, 140, 140));
  PaintTriangleDown(p, QPointF(764, 421), 7, kWarm);
  return image;
}

}  // namespace

std::vector<PictureJob> InterfacePictures() { return {Painted(u"SYSTEM", PictureFormat::kPng, true, PaintSystem)}; }

}  // namespace demo
