/*
 * Checks how requested face names are resolved to installed font files, and what the list of
 * fixed-pitch Japanese faces holds. The tests depend on the IPA fonts being installed on the
 * machine that runs them.
 */
#include "platform/font_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

// Full-width Windows names, an English family name and the Japanese family name itself must all
// end at a Japanese family name. The proportional ＭＳ Ｐゴシック also gets the fixed-pitch face.
TEST(FontCatalog, WindowsFacesResolveToTheInstalledIpaFaces) {
  const struct {
    std::u16string_view name;
    std::u16string_view family;
  } cases[] = {
      {u"ＭＳ 明朝", u"IPA明朝"},
      {u"ＭＳ ゴシック", u"IPAゴシック"},
      {u"ＭＳ Ｐゴシック", u"IPAゴシック"},
      {u"IPAMincho", u"IPA明朝"},
      {u"IPA明朝", u"IPA明朝"},
  };
  for (const auto& c : cases) {
    const std::optional<FontFileRef> ref = ResolveFontFace(c.name);
    ASSERT_TRUE(ref.has_value());
    EXPECT_EQ(ref->family, c.family);
    EXPECT_FALSE(ref->path.empty());
  }
}

TEST(FontCatalog, AnUnknownNameStillGetsAJapaneseFace) {
  const std::optional<FontFileRef> ref = ResolveFontFace(u"No Such Face 12345");
  ASSERT_TRUE(ref.has_value());
  EXPECT_FALSE(ref->path.empty());
}

TEST(FontCatalog, FixedPitchListHoldsTheIpaFacesOnceAndNoProportionalOnes) {
  const std::vector<std::u16string> faces = ListFixedPitchJapaneseFaces();
  EXPECT_EQ(std::count(faces.begin(), faces.end(), u"IPA明朝"), 1);
  EXPECT_EQ(std::count(faces.begin(), faces.end(), u"IPAゴシック"), 1);
  EXPECT_EQ(std::count(faces.begin(), faces.end(), u"IPA P明朝"), 0);
  EXPECT_EQ(std::count(faces.begin(), faces.end(), u"IPA Pゴシック"), 0);
  // std::is_sorted compares UTF-16 code units here, so this is not a dictionary order.
  EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
}

}  // namespace
}  // namespace platform
