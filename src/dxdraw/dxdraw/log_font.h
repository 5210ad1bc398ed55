#pragma once
// The fields that describe a font, as the Windows font record has them.
#include <cstdint>

struct LOGFONTW {
  static constexpr int32_t kFaceCapacity = 32;  // characters with the terminator

  int32_t lfHeight;
  int32_t lfWidth;
  int32_t lfEscapement;
  int32_t lfOrientation;
  int32_t lfWeight;
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  char16_t lfFaceName[kFaceCapacity];
};

constexpr int32_t FW_NORMAL = 400;
constexpr uint8_t DEFAULT_CHARSET = 1;
