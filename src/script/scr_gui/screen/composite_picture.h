#pragma once
// Picture commands compose into the compose surface, layer by layer, where nothing is visible
// until the next text line or choice shows it. A GRP name is a 3-character base and 4 or 6
// digits: the base layer of zeros, then one layer for each digit that is not '0'. A CHR or CHL
// code is a letter and three 2-character parts: a face layer and two layers at the letter's x.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t kCharacterKindChr = 3;
constexpr int32_t kCharacterKindChl = 4;

// The layer names of a GRP picture in drawing order; none unless the name has 7 or 9 characters.
std::vector<std::u16string> CompositeLayerNames(std::u16string_view name);

struct CharacterLayer {
  std::u16string name;
  int32_t x;
};
// The layers of a character code in drawing order, placed by the position table of the kind;
// none for a code shorter than 7 characters.
std::vector<CharacterLayer> CharacterLayers(std::u16string_view code, int32_t kind);

namespace DxDraw {
class DxSurface;
}

// The layer, when the script archive has it, drawn at (x, 0) over the target honouring its
// alpha; a missing one is reported in a box ("<kindName>:画像ファイル <layer> がありません。").
void DrawPictureLayer(DxDraw::DxSurface* target, std::u16string_view kindName, std::u16string_view layer, int32_t x);

// Each layer found is drawn over the compose surface; a missing one is reported in a box and the
// next follows.
void DrawCompositePicture(std::u16string_view name);
void DrawCharacterPicture(std::u16string_view code, int32_t kind);
