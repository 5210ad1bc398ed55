/*
 * Wraps QPainter and QImage in small helpers that the picture painters call. PaintScreen makes a
 * canvas, turns on smoothing and hands the painter to a callback, so a scene is written as plain
 * drawing calls. The helpers that set a pen, brush or font save the painter's state first and
 * restore it after, so a caller's own settings survive the call. PrepareSmooth is the exception:
 * its hints stay on.
 */
#include "tools/demo_builder/painting.h"

#include <QRadialGradient>

#include <algorithm>

namespace demo {

QImage NewCanvas(int width, int height, QColor fill) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void PrepareSmooth(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::TextAntialiasing);
}

QImage PaintScreen(bool opaque, const std::function<void(QPainter&)>& paint) {
  // What the callback leaves unpainted stays black in an opaque picture and has alpha 0 in a
  // layer.
  QImage image = NewCanvas(kScreenWidth, kScreenHeight, opaque ? QColor(Qt::black) : QColor(0, 0, 0, 0));
  QPainter painter(&image);
  PrepareSmooth(painter);
  paint(painter);
  return image;
}

namespace {

QFont FontOf(const char* family, int pixelSize, bool bold) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace

QFont GothicFont(int pixelSize, bool bold) { return FontOf("IPAGothic", pixelSize, bold); }
QFont MinchoFont(int pixelSize, bool bold) { return FontOf("IPAMincho", pixelSize, bold); }

void DrawShadowedText(QPainter& painter, const QRectF& box, int flags, const QString& text, const QFont& font,
                      QColor colour, QColor shadow) {
  painter.save();
  painter.setFont(font);
  painter.setPen(shadow);
  // The shadow goes first, offset by 1.5 pixels, so that the text covers it.
  painter.drawText(box.translated(1.5, 1.5), flags, text);
  painter.setPen(colour);
  painter.drawText(box, flags, text);
  painter.restore();
}

void PaintLabelButton(QPainter& painter, const QRectF& box, const QString& label, bool hover, int fontSize) {
  // The inset leaves room for the border: a pen 2 wide reaches 1 pixel outside the outline and
  // still stays inside the box.
  const QRectF button = box.adjusted(2, 2, -2, -2);
  painter.save();
  painter.setPen(QPen(hover ? QColor(255, 210, 150) : QColor(255, 255, 255, 115), hover ? 2 : 1));
  painter.setBrush(hover ? QColor(200, 110, 50, 160) : QColor(10, 12, 30, 145));
  painter.drawRoundedRect(button, 10, 10);
  painter.restore();
  DrawShadowedText(painter, button, Qt::AlignCenter, label, MinchoFont(fontSize, hover),
                   hover ? QColor(255, 236, 200) : QColor(245, 245, 245));
}

QLinearGradient VerticalGradient(double top, double bottom, ColourStops stops) {
  QLinearGradient gradient(0, top, 0, bottom);
  for (const auto& [at, colour] : stops) gradient.setColorAt(at, colour);
  return gradient;
}

void FillVertical(QPainter& painter, const QRectF& box, ColourStops stops) {
  painter.fillRect(box, VerticalGradient(box.top(), box.bottom(), stops));
}

void DrawGlow(QPainter& painter, QPointF centre, double radius, QColor colour) {
  QRadialGradient gradient(centre, radius);
  gradient.setColorAt(0, colour);
  // With alpha 200 the glow has 200 at the centre, 100 at 35% of the radius and 0 at the edge.
  gradient.setColorAt(0.35, WithAlpha(colour, colour.alpha() / 2));
  gradient.setColorAt(1, WithAlpha(colour, 0));
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

QColor WithAlpha(QColor colour, int alpha) {
  colour.setAlpha(std::clamp(alpha, 0, 255));
  return colour;
}

QColor Blend(QColor a, QColor b, double t) {
  // Adding 0.5 before the cast rounds to the nearest value: from 10 to 20 at t = 0.25 gives 12.5,
  // so 13. Since t is not clamped, keep it within 0 to 1.
  auto mix = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

QImage ScaledTo(const QImage& image, int width, int height) {
  return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace demo
