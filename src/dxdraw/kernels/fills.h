#pragma once
// Rectangle fills and transparency writers. Each takes the first pixel of the first row, a width in
// pixels, a signed pitch in bytes and a height; a width or height below 1 writes nothing. The vector
// ("Mmx") forms write exactly the bytes of their plain twins.
#include <cstdint>

void Fill32(void* pixels, int32_t width, int32_t pitch, uint32_t value, int32_t height);
// Whole pairs of pixels only: an odd last column is left to Fill32.
void Fill32Mmx(void* pixels, int32_t width, int32_t pitch, uint32_t value, int32_t height);
// The low 16 bits of value.
void Fill16(void* pixels, int32_t width, int32_t pitch, uint32_t value, int32_t height);
void Fill16Mmx(void* pixels, int32_t width, int32_t pitch, uint32_t value, int32_t height);

// Bit 15 set (transparent) or cleared (opaque); the colour bits are kept.
void SetTransparentFlag16(void* pixels, int32_t width, int32_t pitch, int32_t height);
void SetTransparentFlag16Mmx(void* pixels, int32_t width, int32_t pitch, int32_t height);
void ClearTransparentFlag16(void* pixels, int32_t width, int32_t pitch, int32_t height);
void ClearTransparentFlag16Mmx(void* pixels, int32_t width, int32_t pitch, int32_t height);

// The transparency byte of every pixel becomes byte (note: after the height); colours are kept.
void SetAlphaByte32(void* pixels, int32_t width, int32_t pitch, int32_t height, uint8_t byte);
