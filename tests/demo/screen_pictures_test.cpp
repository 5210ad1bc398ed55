// The pictures of the screens outside the story, by the names, sizes and cells the game takes:
// the interface picture, the logo, the title with its menus, the manual and the turn screen.
#include "demo/demo_data.h"
#include "platform/utf8.h"

namespace demo_test {
namespace {

struct NamedPicture {
  const char16_t* name;
  int32_t width, height;  // at least this large
  bool exact;             // and no larger
  bool alpha;             // with transparent pixels
};

constexpr NamedPicture kScreenPictures[] = {
    {u"brand", 800, 600, true, false},
    {u"title/title", 800, 1176, false, false},  // the background and the menus' cells below it
    {u"title/rm_base1", 800, 600, true, false},
    {u"title/rm_base2", 800, 600, true, false},
    {u"title/rm_base3", 800, 600, true, false},
    {u"title/rm_base4", 800, 600, true, false},
    {u"title/rm_parts", 106, 162, false, true},  // 50 x 50 buttons at (0 or 56, 0, 56 or 112)
    {u"select/selbg", 800, 600, true, false},
    {u"turnbg", 800, 600, true, false},
    {u"select/SEL_A_0", 170, 300, true, false},
    {u"select/SEL_A_1", 170, 300, true, false},
    {u"select/SEL_B_0", 170, 300, true, false},
    {u"select/SEL_B_1", 170, 300, true, false},
    {u"select/SEL_C_0", 170, 300, true, false},
    {u"select/SEL_C_1", 170, 300, true, false},
    {u"select/SEL_D_0", 170, 300, true, false},
    {u"select/SEL_D_1", 170, 300, true, false},
    {u"select/SEL_AB_0", 356, 300, true, false},
    {u"select/SEL_AB_1", 356, 300, true, false},
    {u"select/SEL_CD_0", 356, 300, true, false},
    {u"select/SEL_CD_1", 356, 300, true, false},
};

TEST_F(DemoTest, ScreenPicturesHaveTheirSizes) {
  for (const NamedPicture& expected : kScreenPictures) {
    SCOPED_TRACE(platform::Utf16ToUtf8(expected.name));
    const Picture picture = LoadPicture(script_.get(), expected.name);
    ASSERT_TRUE(picture);
    EXPECT_GE(picture.Width(), expected.width);
    EXPECT_GE(picture.Height(), expected.height);
    if (expected.exact) {
      EXPECT_EQ(picture.Width(), expected.width);
      EXPECT_EQ(picture.Height(), expected.height);
    }
    EXPECT_EQ(picture.HasTransparency(), expected.alpha);
  }
}

TEST_F(DemoTest, ManualButtonsHaveTheirCells) {
  const Picture parts = LoadPicture(script_.get(), u"title/rm_parts");
  for (const int x : {0, 56})
    for (const int y : {0, 56, 112}) EXPECT_TRUE(parts.ShowsIn(x, y, 50, 50)) << x << "," << y;
}

struct Cell {
  const char* what;
  int32_t x, y, width, height;
};

// Where the game takes its cells from "SYSTEM".
constexpr Cell kSystemCells[] = {
    {"click-wait icon frames", 0, 16, 128, 16},
    {"message window background", 0, 40, 800, 200},
    {"backlog button", 752, 288, 48, 24},
    {"skip button", 752, 312, 48, 24},
    {"auto button", 752, 336, 48, 24},
    {"quick save button", 752, 360, 48, 24},
    {"quick load button", 752, 384, 48, 24},
    {"page-end icon", 752, 408, 24, 24},
    {"one choice, the notice box", 72, 240, 584, 40},
    {"two choices, the yes/no box", 72, 282, 584, 40},
    {"three choices", 72, 324, 584, 40},
    {"backlog scroll bar", 0, 240, 32, 568},
    {"backlog scroll thumb", 32, 240, 24, 32},
};

TEST_F(DemoTest, SystemPictureHoldsEveryCell) {
  const Picture system = LoadPicture(system_.get(), u"SYSTEM");
  ASSERT_TRUE(system);
  EXPECT_EQ(system.Width(), 800);
  EXPECT_EQ(system.Height(), 808);
  for (const Cell& cell : kSystemCells)
    EXPECT_TRUE(system.ShowsIn(cell.x, cell.y, cell.width, cell.height)) << cell.what;
  // The boxes and choice backgrounds are cells of 40, 42, 82 and 124 rows from (72, 240): each must
  // end between two bars, so that it shows whole bars only.
  for (const int gap : {280, 322}) EXPECT_TRUE(system.IsClearIn(72, gap, 584, 2)) << "rows " << gap;
  // The buttons have no second cell: each 48 x 24 cell is a button of its own.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(system.ShowsIn(752 + 20, 288 + 24 * i + 10, 8, 4)) << "button " << i;
  EXPECT_TRUE(system.HasTransparency());
}

// The game tints the window background by ANDing its pixels with the player's colour, bit by bit:
// any shade but white would lose some colours' bits and show as bands (blue 240 with red and green
// 32, the settings' "Default", loses them below 224). The shading lies in the alpha alone.
TEST_F(DemoTest, MessageWindowBackgroundIsWhiteWhereverItShows) {
  const Picture system = LoadPicture(system_.get(), u"SYSTEM");
  ASSERT_TRUE(system);
  const std::vector<uint8_t> pixels = system.Pixels(0, 40, 800, 200);
  ASSERT_EQ(pixels.size(), 800u * 200u * 4u);
  int32_t shaded = 0;
  for (size_t i = 0; i < pixels.size(); i += 4)
    if (pixels[i + 3] != 255 && (pixels[i] < 254 || pixels[i + 1] < 254 || pixels[i + 2] < 254)) ++shaded;
  EXPECT_EQ(shaded, 0) << "pixels of the window that are not white";
}

TEST_F(DemoTest, TitleHoldsTheCellsOfItsThreeMenus) {
  // Normal cells at (column, 608 + 48 row), hover cells at (column, 896 + 48 row), 248 x 40; a
  // button must change under the pointer.
  struct MenuButton {
    int column, row;
  };
  const MenuButton kButtons[] = {{0, 0},   {0, 1},   {0, 2},   {0, 3},   {0, 4},   {0, 5},  {256, 0},
                                 {256, 1}, {256, 2}, {256, 5}, {512, 0}, {512, 1}, {512, 5}};
  const Picture title = LoadPicture(script_.get(), u"title/title");
  ASSERT_TRUE(title);
  for (const MenuButton& button : kButtons) {
    const int y = 48 * button.row;
    EXPECT_NE(title.Pixels(button.column, 608 + y, 248, 40), title.Pixels(button.column, 896 + y, 248, 40))
        << button.column << "," << button.row;
  }
}

}  // namespace
}  // namespace demo_test
