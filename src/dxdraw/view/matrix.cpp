#include "dxdraw/view/matrix.h"

#include <cmath>

#include "dxdraw/view/float_convert.h"

// Sums and products are formed in double precision and stored as floats.

const Matrix IdentityMatrix = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
Matrix g_worldMatrix = IdentityMatrix;

namespace {

// The single-precision value of pi, as the angles were always computed with.
constexpr double kPi = 3.1415927410125732;

struct SinCos {
  double s;
  double c;
};

SinCos AngleSinCos(int32_t angle) {
  const double theta = static_cast<double>(static_cast<uint32_t>(angle) & 0xFFFF) * 2.0 * kPi / 65536.0;
  return {std::sin(theta), std::cos(theta)};
}

float* Row(Matrix* matrix, int row) { return matrix->m + row * 4; }

// a = c a + s b; b = c b - s a, over all four columns.
void RotateRows(Matrix* matrix, int rowA, int rowB, int32_t angle) {
  const SinCos t = AngleSinCos(angle);
  float* a = Row(matrix, rowA);
  float* b = Row(matrix, rowB);
  for (int i = 0; i < 4; ++i) {
    const double oldA = a[i];
    const double oldB = b[i];
    a[i] = static_cast<float>(t.c * oldA + t.s * oldB);
    b[i] = static_cast<float>(t.c * oldB - t.s * oldA);
  }
}

}  // namespace

void Translate(Matrix* matrix, const float offset[3]) { Translate(matrix, offset[0], offset[1], offset[2]); }

void Translate(Matrix* matrix, float x, float y, float z) {
  float* m = matrix->m;
  for (int i = 0; i < 4; ++i)
    m[12 + i] = static_cast<float>(static_cast<double>(m[12 + i]) +
                                   (static_cast<double>(x) * m[i] + static_cast<double>(y) * m[4 + i] +
                                    static_cast<double>(z) * m[8 + i]));
}

void RotateX(Matrix* matrix, int32_t angle) { RotateRows(matrix, 1, 2, angle); }

void RotateY(Matrix* matrix, int32_t angle) {
  // row0 = c row0 - s row2; row2 = c row2 + s row0: the same turn with the rows swapped.
  RotateRows(matrix, 2, 0, angle);
}

void RotateZ(Matrix* matrix, int32_t angle) { RotateRows(matrix, 0, 1, angle); }

void Rotate(Matrix* matrix, int32_t x, int32_t y, int32_t z) {
  RotateY(matrix, y);
  RotateX(matrix, x);
  RotateZ(matrix, z);
}

void Scale(Matrix* matrix, const float factors[3]) { Scale(matrix, factors[0], factors[1], factors[2]); }

void Scale(Matrix* matrix, float x, float y, float z) {
  const float factors[3] = {x, y, z};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      float& entry = matrix->m[row * 4 + column];
      entry = static_cast<float>(static_cast<double>(entry) * factors[column]);
    }
}

void TransformPoint(const Matrix* matrix, float x, float y, float z, int16_t* outX, int16_t* outY) {
  const float* m = matrix->m;
  const double px = static_cast<double>(x) * m[0] + static_cast<double>(y) * m[4] + static_cast<double>(z) * m[8] + m[12];
  const double py = static_cast<double>(x) * m[1] + static_cast<double>(y) * m[5] + static_cast<double>(z) * m[9] + m[13];
  *outX = TruncateTo<int16_t>(px);
  *outY = TruncateTo<int16_t>(py);
}
