#pragma once
// The installed fonts as the text engine needs them: a face found by its name, and the faces a
// player may choose for the message text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FontFileRef {
  std::string path;        // the font file, as the file system spells it
  int32_t index = 0;       // the face inside a collection
  std::u16string family;   // the family that answered
};

// The face that stands in for faceName, chosen for Japanese text. The Windows faces of the game's
// texts stand for the IPA faces installed with it ("ＭＳ 明朝" for IPA Mincho, "ＭＳ ゴシック" and
// "ＭＳ Ｐゴシック" for IPA Gothic); any other name gets the closest face installed. Nothing only
// when no font at all is installed.
std::optional<FontFileRef> ResolveFontFace(std::u16string_view faceName);

// The fixed-pitch faces (fixed or dual width) with outlines that cover Japanese, each family once,
// by its Japanese name where it has one, sorted.
std::vector<std::u16string> ListFixedPitchJapaneseFaces();

}  // namespace platform
