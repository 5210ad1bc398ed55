#pragma once
// 4 x 4 single-precision matrices stored row by row; a point (x, y, z) maps to
// (x m0 + y m4 + z m8 + m12, x m1 + y m5 + z m9 + m13, ...), so row 3 holds the translation.
// Angles: the low 16 bits of a 32-bit value count 1/65536 of a full turn.
#include <cstdint>

struct Matrix {
  float m[16];
};

extern const Matrix IdentityMatrix;
// The one matrix that every draw and dirty-rectangle walk composes into; identity between walks.
extern Matrix g_worldMatrix;

void Translate(Matrix* matrix, const float offset[3]);
void Translate(Matrix* matrix, float x, float y, float z);
void RotateX(Matrix* matrix, int32_t angle);
void RotateY(Matrix* matrix, int32_t angle);
void RotateZ(Matrix* matrix, int32_t angle);
// Y, then X, then Z.
void Rotate(Matrix* matrix, int32_t x, int32_t y, int32_t z);
void Scale(Matrix* matrix, const float factors[3]);
void Scale(Matrix* matrix, float x, float y, float z);
// x' and y' truncated toward zero into 16 bits.
void TransformPoint(const Matrix* matrix, float x, float y, float z, int16_t* outX, int16_t* outY);
