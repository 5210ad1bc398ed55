/*
 * Turns picture names into layer lists and draws the layers into the compose surface.
 * CompositeLayerNames and CharacterLayers do the string work alone; the two draw functions walk
 * the lists in order, so a later layer lies over an earlier one. Nothing here clears the surface
 * first, so what was composed before stays beneath.
 */
#include "script/scr_gui/screen/composite_picture.h"

#include "lib/ascii_case.h"
#include "lib/text_util.h"
#include "main/shell_globals.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/screen/script_image.h"

namespace {

constexpr size_t kBaseLength = 3;
constexpr size_t kCodeLength = 7;

// Position entries match the code's letter in ASCII upper case, or "*".
int32_t CharacterX(char16_t letter, int32_t kind) {
  const char16_t upper = ToUpperAscii(letter);
  // The first match wins, so an entry after "*" is not reached; without a match the layer stands
  // at x 0.
  for (const CharacterPosition& entry : kind == kCharacterKindChr ? g_chrPositions : g_chlPositions)
    if (entry.letter == upper || entry.letter == u'*') return entry.x;
  return 0;
}

}  // namespace

void DrawPictureLayer(DxDraw::DxSurface* target, std::u16string_view kindName, std::u16string_view layer, int32_t x) {
  if (!DrawScriptImage(g_scriptArchive, layer, target, x))
    MessageBoxF(g_hWnd, u"エラー", u"%s:画像ファイル %s がありません。", kindName, layer);
}

std::vector<std::u16string> CompositeLayerNames(std::u16string_view name) {
  if (name.size() != 7 && name.size() != 9) return {};
  const std::u16string_view base = name.substr(0, kBaseLength);
  const std::u16string_view digits = name.substr(kBaseLength);
  const std::u16string zeros(digits.size(), u'0');
  // For "abc0102" the layers are "abc0000", "abc0100" and "abc0002": a digit keeps its own place
  // among the zeros.
  std::vector<std::u16string> layers{std::u16string(base) + zeros};
  for (size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] == u'0') continue;
    std::u16string layer = std::u16string(base) + zeros;
    layer[kBaseLength + i] = digits[i];
    layers.push_back(std::move(layer));
  }
  return layers;
}

std::vector<CharacterLayer> CharacterLayers(std::u16string_view code, int32_t kind) {
  if (code.size() < kCodeLength) return {};
  const std::u16string letter(1, code[0]);
  const std::u16string face(code.substr(1, 2));
  const std::u16string pose(code.substr(3, 2));
  const std::u16string detail(code.substr(5, 2));
  std::vector<CharacterLayer> layers;
  // Code "a010203" gives "H010000" at 0, then "a000200" and "a000003" at the letter's x. A "00"
  // part adds no layer, and characters after the seventh are ignored.
  if (face != u"00") layers.push_back({u"H" + face + u"0000", 0});
  const int32_t x = CharacterX(code[0], kind);
  if (pose != u"00") layers.push_back({letter + u"00" + pose + u"00", x});
  if (detail != u"00") layers.push_back({letter + u"0000" + detail, x});
  return layers;
}

void DrawCompositePicture(std::u16string_view name) {
  for (const std::u16string& layer : CompositeLayerNames(name)) DrawPictureLayer(g_composeSurface, u"GRP", layer, 0);
}

void DrawCharacterPicture(std::u16string_view code, int32_t kind) {
  const std::u16string_view kindName = kind == kCharacterKindChr ? u"CHR" : u"CHL";
  for (const CharacterLayer& layer : CharacterLayers(code, kind))
    DrawPictureLayer(g_composeSurface, kindName, layer.name, layer.x);
}
