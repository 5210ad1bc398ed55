/*
 * Asks fontconfig for fonts in two ways: a best match that turns one face name into a file and
 * face index, and a listing filtered down to fixed-pitch Japanese families. Both go through Init
 * first and report families by the name DisplayFamily picks. Fontconfig objects are held in
 * unique_ptrs; strings read out of a pattern still belong to it, so they are copied before it is
 * destroyed.
 */
#include "platform/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

#include "platform/utf8.h"

namespace platform {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Fc(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// The Windows faces named by the game's texts and settings, and the faces installed for them.
struct FaceAlias {
  std::u16string_view windowsName;
  const char* family;
};
constexpr FaceAlias kFaceAliases[] = {
    {u"ＭＳ 明朝", "IPAMincho"},
    {u"ＭＳ ゴシック", "IPAGothic"},
    {u"ＭＳ Ｐゴシック", "IPAGothic"},
};

std::string FamilyToAsk(std::u16string_view faceName) {
  // The comparison is exact: the same name spelled with ASCII letters finds no alias and goes to
  // fontconfig as it is.
  for (const FaceAlias& alias : kFaceAliases)
    if (alias.windowsName == faceName) return alias.family;
  return Utf16ToUtf8(faceName);
}

// The family name in Japanese where the face has one, else its first name.
std::u16string DisplayFamily(FcPattern* font) {
  FcChar8* first = nullptr;
  FcChar8* family = nullptr;
  FcChar8* lang = nullptr;
  // Family names and their languages are parallel lists in the pattern, so index i pairs a name
  // with its language. The loop ends at the first index that has no family.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (i == 0) first = family;
    if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(lang)) == "ja")
      return Utf8ToUtf16(reinterpret_cast<const char*>(family));
  }
  return first ? Utf8ToUtf16(reinterpret_cast<const char*>(first)) : std::u16string();
}

bool Init() {
  // The static initialiser calls FcInit once and remembers the outcome, so after a failure later
  // calls return false without trying again.
  static const bool ok = FcInit() == FcTrue;
  return ok;
}

}  // namespace

std::optional<FontFileRef> ResolveFontFace(std::u16string_view faceName) {
  if (!Init()) return std::nullopt;
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  const std::string family = FamilyToAsk(faceName);
  FcPatternAddString(pattern.get(), FC_FAMILY, Fc(family.c_str()));
  FcPatternAddString(pattern.get(), FC_LANG, Fc("ja"));
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  // Both substitutions have to precede FcFontMatch: the first applies the configuration's rules to
  // the request, the second fills in properties still unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFileRef ref;
  ref.path = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) ref.index = index;
  ref.family = DisplayFamily(match.get());
  return ref;
}

std::vector<std::u16string> ListFixedPitchJapaneseFaces() {
  std::vector<std::u16string> names;
  if (!Init()) return names;
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return names;
  FcPatternAddString(pattern.get(), FC_LANG, Fc("ja"));
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  // The listed patterns carry only the properties named here, so whatever the loop or
  // DisplayFamily reads must be in this set.
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_SPACING, FC_FONTFORMAT, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  if (!fonts) return names;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    int spacing = 0;
    if (FcPatternGetInteger(font, FC_SPACING, 0, &spacing) != FcResultMatch) continue;
    // Other spacings, FC_CHARCELL among them, are left out, as are fonts that state no spacing at
    // all.
    if (spacing != FC_MONO && spacing != FC_DUAL) continue;
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
    const std::string_view formatName(reinterpret_cast<const char*>(format));
    if (formatName != "TrueType" && formatName != "CFF") continue;
    std::u16string name = DisplayFamily(font);
    if (!name.empty()) names.push_back(std::move(name));
  }
  // std::unique drops only neighbouring duplicates, so the sort must come first. Several styles of
  // one family give the same name and collapse into one entry.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace platform
