#pragma once
// The pieces the demo's backgrounds and event pictures are drawn from: skies, clouds, stars,
// hills, rows of houses, water, trees, grass, street lamps, paper lanterns and fireworks.
// A piece drawn in the day light paints itself; in the evening or night light it paints only
// what glows (lit windows, lamps), for the time-of-day layers that go over the day picture.
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <cstdint>

namespace demo {

enum class Light { kDay, kEvening, kNight };

void PaintDaySky(QPainter& painter, const QRectF& box);
void PaintClouds(QPainter& painter, const QRectF& area, int count, uint32_t seed);
void PaintStars(QPainter& painter, const QRectF& area, int count, uint32_t seed);
// A soft range of hills whose tops wave around baseY.
void PaintHills(QPainter& painter, double baseY, double amplitude, QColor colour, uint32_t seed);

struct HouseRow {
  double left, right;   // the row spans these x (houses are cut there)
  double bottom;        // the ground line
  double lowest, highest;  // wall heights
  double scale;         // 1 near, smaller far away
  uint32_t seed;
};
// In the evening and night light, day is the day picture: a window lights up only where the day
// picture shows it, so that what stands in front of a house hides its light.
void PaintHouses(QPainter& painter, const HouseRow& row, Light light, const QImage* day);

// Water with ripples; the light pass draws the lamps' and windows' shimmer on it.
void PaintWater(QPainter& painter, const QRectF& box, QColor top, QColor bottom, uint32_t seed);
void PaintRoundTree(QPainter& painter, QPointF foot, double size, QColor leaves, uint32_t seed);
void PaintWillow(QPainter& painter, QPointF foot, double height, uint32_t seed);
void PaintGrass(QPainter& painter, const QRectF& box, QColor colour, uint32_t seed);
void PaintStreetLamp(QPainter& painter, QPointF foot, double height, Light light);

// A paper lantern hanging (or floating) at the centre; lit lanterns glow.
void PaintPaperLantern(QPainter& painter, QPointF centre, double size, QColor paper, bool lit);
// A floating lantern on water, with its reflection.
void PaintFloatingLantern(QPainter& painter, QPointF centre, double size);
void PaintFirework(QPainter& painter, QPointF centre, double radius, QColor colour, uint32_t seed);

// The tinted sky and dusk of the evening layer, or the dark of the night layer with its stars
// where the day picture shows the sky.
void PaintTimeTint(QPainter& painter, Light light, double horizon, uint32_t seed, const QImage& day);

}  // namespace demo
