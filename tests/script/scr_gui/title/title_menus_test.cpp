// The title's settings and extras menus: each settings button opens its dialog and comes back to
// the menu, the right button leaves either menu, and a missing album or replay keeps the player on
// the extras menu.
#include "script/scr_gui/title/title_menus.h"

#include "lib/combase/com_ptr.h"
#include "platform/dialog_host.h"
#include "script/scr_gui/screen/script_image.h"
#include "script/scr_gui/title/title_fixture.h"
#include "support/dialog_driver.h"

namespace screen_play_test {
namespace {

class TitleMenusTest : public TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    picture_.reset(LoadScriptImage(g_scriptArchive, u"title/title", false));
  }
  void TearDown() override {
    picture_.reset();
    TitleTest::TearDown();
  }

  ComPtr<DxDraw::DxSurface> picture_;
};

TEST_F(TitleMenusTest, EachSettingsButtonOpensItsDialogAndComesBack) {
  std::vector<std::u16string> titles;
  const auto cancel = [&](platform::WindowHandle dialog) {
    titles.push_back(platform::GetWindowText(dialog));
    testing_support::PressDialogKey(dialog, testing_support::DialogKey::kEscape);
  };
  testing_support::DialogScript dialogs({cancel, cancel, cancel});
  for (int32_t row = 0; row < 3; ++row) ClickRow(3 + 5 * row, row);
  ClickRow(20, 5);  // back
  TitleConfigMenu(picture_.get());
  EXPECT_EQ(dialogs.Opened(), 3);
  EXPECT_EQ(titles, (std::vector<std::u16string>{u"システム設定", u"サウンド設定", u"主人公名変更"}));
}

TEST_F(TitleMenusTest, TheRightButtonLeavesAndAMissingAlbumOrReplayStaysOnTheMenu) {
  WriteConfig(u"<config><system/></config>");
  DxDraw::DxSprite background(picture_.get(), nullptr, BlendCopy);
  ClickRow(3, 0);  // the album: no cgalbum element
  ClickRow(8, 1);  // the replay: no sceneplay element
  ClickAt(13, 10, 10, testing_support::Button::kRight);
  int32_t buttons = 0;
  driver.At(11, [&] { buttons = static_cast<int32_t>(TitleSprites().size()); });
  ExtrasMenu(picture_.get(), &background);
  EXPECT_EQ(buttons, 3);
  EXPECT_TRUE(background.IsShown());
  EXPECT_LT(driver.frame(), 18);
}

}  // namespace
}  // namespace screen_play_test
