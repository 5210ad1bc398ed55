// The logo: faded in by 4 a frame, held five seconds, faded out by 4; a click ends a fade at once.
#include "script/scr_gui/title/brand_logo.h"

#include "script/scr_gui/title/title_fixture.h"

namespace screen_play_test {
namespace {

using BrandLogoTest = TitleTest;

// The levels of the logo's frames, and the frames of its hold at full level.
struct Seen {
  std::vector<int32_t> levels;

  size_t Held() const { return static_cast<size_t>(std::count(levels.begin(), levels.end(), 255)); }
};

std::vector<int32_t> Ramp(int32_t from, int32_t step) {
  std::vector<int32_t> levels;
  for (int32_t level = from;; level = std::clamp(level + step, 0, 255)) {
    levels.push_back(level);
    if (level == (step > 0 ? 255 : 0)) return levels;
  }
}

class BrandLogoLevels : public BrandLogoTest {
 protected:
  Seen Show() {
    Seen seen;
    driver.Whenever([] { return !ScreenChildren<DxDraw::DxSprite>().empty(); },
                    [&] { seen.levels.push_back(ScreenChildren<DxDraw::DxSprite>().front()->m_blend.level); });
    ShowBrandLogo();
    return seen;
  }
};

TEST_F(BrandLogoLevels, FadesInHoldsFiveSecondsAndFadesOut) {
  const Seen seen = Show();
  const std::vector<int32_t> in = Ramp(0, 4);
  const std::vector<int32_t> out = Ramp(255, -4);
  ASSERT_EQ(in.size(), 65u);
  ASSERT_GT(seen.levels.size(), in.size() + out.size());
  EXPECT_TRUE(std::equal(in.begin(), in.end(), seen.levels.begin()));
  EXPECT_TRUE(std::equal(out.begin(), out.end(), seen.levels.end() - static_cast<ptrdiff_t>(out.size())));
  EXPECT_NEAR(seen.Held(), 300 + 2, 2) << "5000 ms, plus the last frame of the fade in and the first out";
}

TEST_F(BrandLogoLevels, AClickEndsEachFadeAtOnce) {
  ClickAt(10, 400, 300);  // in the fade in, at level 36 or so
  int32_t clickedOut = 0;
  driver.When([this] { return driver.frame() > 340; }, [&] {  // in the fade out
    clickedOut = driver.frame();
    driver.Click(400, 300);
  });
  const Seen seen = Show();
  ASSERT_GT(seen.levels.size(), 12u);
  EXPECT_LT(seen.levels[9], 100);
  const auto full = std::find(seen.levels.begin(), seen.levels.end(), 255);
  ASSERT_NE(full, seen.levels.end());
  EXPECT_LT(full - seen.levels.begin(), 14) << "the click jumped to full level";
  EXPECT_NEAR(seen.Held(), 300 + 1, 2) << "and the hold still lasts its five seconds";
  EXPECT_LE(driver.frame() - clickedOut, 2) << "the click in the fade out ended the logo";
  EXPECT_GT(seen.levels.back(), 100);
}

}  // namespace
}  // namespace screen_play_test
