#pragma once
// Painting helpers shared by the demo's pictures: canvases, the IPA fonts, gradients, glows,
// soft shapes and a seeded dice for textures, so that every build draws the same pictures.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <utility>

namespace demo {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// A premultiplied ARGB canvas filled with the colour (transparent by default).
QImage NewCanvas(int width, int height, QColor fill = QColor(0, 0, 0, 0));
// A painter with antialiasing and smooth scaling on.
void PrepareSmooth(QPainter& painter);
// A picture of the screen's size painted smoothly: opaque (over black) or a transparent layer.
QImage PaintScreen(bool opaque, const std::function<void(QPainter&)>& paint);

QFont GothicFont(int pixelSize, bool bold = false);
QFont MinchoFont(int pixelSize, bool bold = false);

// Text in a rectangle with a soft shadow one pixel below and to the right.
void DrawShadowedText(QPainter& painter, const QRectF& box, int flags, const QString& text, const QFont& font,
                      QColor colour, QColor shadow = QColor(0, 0, 0, 160));

// A rounded button plate with its label: dark and quiet, or lit warm under the pointer.
void PaintLabelButton(QPainter& painter, const QRectF& box, const QString& label, bool hover, int fontSize);

using ColourStops = std::initializer_list<std::pair<double, QColor>>;
QLinearGradient VerticalGradient(double top, double bottom, ColourStops stops);
// Fills the rectangle with a top-to-bottom gradient.
void FillVertical(QPainter& painter, const QRectF& box, ColourStops stops);

// A round glow that fades to nothing at the radius.
void DrawGlow(QPainter& painter, QPointF centre, double radius, QColor colour);

// The colour with another alpha (0 to 255).
QColor WithAlpha(QColor colour, int alpha);
// A mix of a and b: 0 gives a, 1 gives b.
QColor Blend(QColor a, QColor b, double t);

// The image scaled smoothly to the size.
QImage ScaledTo(const QImage& image, int width, int height);

// Seeded random numbers: the same seed draws the same texture.
class Dice {
 public:
  explicit Dice(uint32_t seed) : engine_(seed) {}
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

 private:
  std::mt19937 engine_;
};

}  // namespace demo
