// The manual: four pages that wrap round, buttons that answer in 48 x 48 of their cells, and the
// close button and the right button.
#include "script/scr_gui/title/manual_screen.h"

#include "script/scr_gui/title/title_fixture.h"

namespace screen_play_test {
namespace {

using ManualScreenTest = TitleTest;

// The page shown, by the colour of its picture (page n is 0x101010 n).
int32_t PageShown() {
  for (DxDraw::DxSprite* sprite : ScreenChildren<DxDraw::DxSprite>())
    if (sprite->m_source && sprite->m_source->GetBounds().right == 80)
      return static_cast<int32_t>((SurfacePixel(sprite->m_source, 0, 0) & 0xFF) / 0x10);
  return 0;
}

TEST_F(ManualScreenTest, PagesWrapRoundAndTheButtonsAnswerIn48By48) {
  std::vector<int32_t> pages;
  const std::vector<POINT> clicks = {
      {580, 550},        // previous on page 1: page 4
      {650, 550},        // next on page 4: page 1
      {650, 550},        // page 2
      {635 + 49, 550},   // inside the next button's cell, outside its 48 x 48: nothing
      {635 + 47, 580},   // its last pixel: page 3
  };
  int32_t frame = 3;
  driver.At(frame, [&] { pages.push_back(PageShown()); });
  for (const POINT& click : clicks) {
    ClickAt(frame += 2, click.x, click.y);
    driver.At(frame += 4, [&] { pages.push_back(PageShown()); });
  }
  ClickAt(frame + 2, 400, 300, testing_support::Button::kRight);
  ManualScreen();
  EXPECT_EQ(pages, (std::vector<int32_t>{1, 4, 1, 2, 2, 3}));
}

TEST_F(ManualScreenTest, TheCloseButtonCloses) {
  ClickAt(3, 730, 550);
  ManualScreen();
  EXPECT_LT(driver.frame(), 10);
}

}  // namespace
}  // namespace screen_play_test
