#include "platform/dialog_units.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform {
namespace {

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    int32_t a, b, c, result;
  };
  const Case cases[] = {
      {7, 6, 4, 11},            // 10.5
      {5, 6, 4, 8},             // 7.5
      {3, 5, 4, 4},             // 3.75
      {18, 13, 8, 29},          // 29.25
      {-7, 6, 4, -11},          // -10.5
      {7, -6, 4, -11},
      {7, 6, -4, -11},
      {-7, -6, -4, -11},
      {0, 6, 4, 0},
      {9, 96, 72, 12},          // 9 points at 96 pixels an inch
      {1, 1, 0, -1},            // no divisor
      {INT32_MAX, 4, 2, -1},    // does not fit
      {INT32_MAX, 2, 2, INT32_MAX},  // the product may pass 32 bits on the way
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
}

TEST(DialogUnits, BaseUnitsAreTheRoundedAverageLetterWidthAndTheCellHeight) {
  struct Case {
    int32_t alphabetWidth, cellHeight;
    DialogBaseUnits units;
  };
  const Case cases[] = {
      {312, 13, {6, 13}},  // 12.0 per letter pair
      {338, 12, {7, 12}},  // 13.0: 6.5 rounds up
      {337, 12, {6, 12}},  // 12.96 per pair is cut to 12 before the halving, as Windows does
      {364, 16, {7, 16}},
  };
  for (const Case& c : cases) {
    const DialogBaseUnits units = BaseUnitsFromMetrics(c.alphabetWidth, c.cellHeight);
    EXPECT_EQ(units.x, c.units.x) << c.alphabetWidth;
    EXPECT_EQ(units.y, c.units.y) << c.alphabetWidth;
  }
}

TEST(DialogUnits, PlaceAndSizeAreConvertedEachOnItsOwn) {
  const DialogBaseUnits units{6, 13};
  const RECT r = DialogRectToPixels(units, 7, 18, 274, 192);
  EXPECT_EQ(r.left, 11);        // 7 x 6 / 4 = 10.5
  EXPECT_EQ(r.top, 29);         // 18 x 13 / 8 = 29.25
  EXPECT_EQ(r.right, 11 + 411);
  EXPECT_EQ(r.bottom, 29 + 312);
  // Converting the right edge itself would give 422 or 423; the width is what Windows converts.
  const RECT odd = DialogRectToPixels(units, 1, 1, 1, 1);
  EXPECT_EQ(odd.right - odd.left, 2);  // 1.5
  EXPECT_EQ(odd.left, 2);
}

}  // namespace
}  // namespace platform
