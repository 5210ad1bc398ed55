#pragma once
// The title's pictures and music for the screens outside the story: "title/title" with the title
// menus' cells, the manual's pages and buttons, the logo, and the title music.
#include "script/scr_gui/screen_play_fixture.h"
#include "support/window_driver.h"

namespace screen_play_test {

constexpr int32_t kMenuX = 500;
constexpr int32_t kMenuY = 100;

// The middle of the title menus' button in that row.
inline POINT TitleRow(int32_t row) { return POINT{kMenuX + 124, kMenuY + 48 * row + 20}; }

class TitleTest : public ScreenPlayTest {
 protected:
  void SetUp() override {
    ScreenPlayTest::SetUp();
    g_titleMenuX = kMenuX;
    g_titleMenuY = kMenuY;
    g_titleBgmName = u"TITLE";
    WritePicture("title/title", testing_support::SolidPng(800, 1184, 0x203040));
    WritePicture("title/rm_parts", testing_support::SolidPng(112, 162, 0xFFFFFF));
    for (int32_t page = 1; page <= 4; ++page)
      WritePicture("title/rm_base" + std::to_string(page), testing_support::SolidPng(80, 60, 0x101010 * page));
    WritePicture("brand", testing_support::SolidPng(80, 60, 0xFFFFFF));
    WriteSound("bgm/TITLE", 3.0);
  }
  void TearDown() override {
    g_titleMenuX = g_titleMenuY = 0;
    g_titleBgmName.clear();
    ScreenPlayTest::TearDown();
  }

  // A click on the title menus' button in that row, at the frame.
  void ClickRow(int32_t frame, int32_t row, testing_support::Button button = testing_support::Button::kLeft) {
    ClickAt(frame, TitleRow(row).x, TitleRow(row).y, button);
  }

  // The sprites of the title's picture on the screen: the background first, then the buttons.
  static std::vector<DxDraw::DxSprite*> TitleSprites() {
    std::vector<DxDraw::DxSprite*> sprites;
    for (DxDraw::DxSprite* sprite : ScreenChildren<DxDraw::DxSprite>())
      if (sprite->m_cell.width == 800 || sprite->m_cell.width == 248) sprites.push_back(sprite);
    return sprites;
  }
};

}  // namespace screen_play_test
