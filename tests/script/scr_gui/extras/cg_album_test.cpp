// The CG album: pages of seen and locked entries from the strip, the buttons hidden at the ends,
// hover only on what is open, an entry's pictures in turn, the album's music, and a layout from
// "config.xml" whose values miss the pictures or the screen.
#include "script/scr_gui/extras/cg_album.h"

#include "script/scr_gui/screen_play_fixture.h"

namespace screen_play_test {
namespace {

// Thumbnails 20 x 10 with their hover cells beside them; the page picture holds the buttons' cells.
constexpr char16_t kButtons[] =
    u"exit=\"700,550,60,30,0,100,60,100\" prev=\"500,550,60,30,0,130,60,130\" next=\"600,550,60,30,0,160,60,160\"";

struct Thumbnail {
  bool shown;
  int32_t cellLeft, cellTop;
};

class CgAlbumTest : public ScreenPlayTest {
 protected:
  void SetUp() override {
    ScreenPlayTest::SetUp();
    WritePicture("title/cg_p1", testing_support::SolidPng(120, 200, 0x111111));
    WritePicture("title/cg_p2", testing_support::SolidPng(120, 200, 0x222222));
    WritePicture("title/cg_thumb1", testing_support::SolidPng(40, 50, 0x333333));
    WritePicture("EVA0000", testing_support::SolidPng(800, 600, 0xFF0000));
    WritePicture("EVA1000", testing_support::SolidPng(10, 10, 0x00FF00));
    WriteSound("bgm/ALBUM", 3.0);
    g_cgModeBgmName = u"ALBUM";
    g_seenCgList = std::make_unique<std::vector<std::u16string>>(std::vector<std::u16string>{u"EVA"});
  }
  void TearDown() override {
    g_cgModeBgmName.clear();
    g_seenCgList.reset();
    ScreenPlayTest::TearDown();
  }

  void WriteAlbum(std::u16string_view attributes, std::u16string_view pages) {
    WriteConfig(u"<config><cgalbum " + std::u16string(attributes) + u">" + std::u16string(pages) + u"</cgalbum></config>");
  }

  // The thumbnails' sprites: those showing cells of the strip.
  static std::vector<Thumbnail> Thumbnails() {
    std::vector<Thumbnail> thumbnails;
    for (DxDraw::DxSprite* sprite : ScreenChildren<DxDraw::DxSprite>())
      if (sprite->m_source && sprite->m_source->GetBounds().right == 40)
        thumbnails.push_back({sprite->IsShown(), sprite->m_cell.source.left, sprite->m_cell.source.top});
    return thumbnails;
  }
  // Whether the exit, prev and next buttons are shown: the sprites of the page picture but the page.
  static std::vector<bool> Buttons() {
    std::vector<bool> shown;
    for (DxDraw::DxSprite* sprite : ScreenChildren<DxDraw::DxSprite>())
      if (sprite->m_source && sprite->m_source->GetBounds().right == 120 && sprite->m_cell.width != 120)
        shown.push_back(sprite->IsShown());
    return shown;
  }
};

const std::u16string kTwoPages =
    u"<page><cg pos=\"100,100\" flag=\"EVA\">EVA0000,EVA1000</cg><cg pos=\"200,100\" flag=\"EVB\">EVB0000</cg>"
    u"<note/></page>"
    u"<page><cg pos=\"100,100\" flag=\"eva\">EVA0000</cg></page>";

TEST_F(CgAlbumTest, PagesOfSeenAndLockedEntriesWithTheEndsButtonsHidden) {
  WriteAlbum(std::u16string(u"width=\"20\" height=\"10\" thumbsize=\"20,10\" ") + kButtons, kTwoPages);
  struct Seen {
    std::vector<Thumbnail> thumbnails;
    std::vector<bool> buttons;
  };
  std::vector<Seen> seen;
  const auto look = [&] { seen.push_back({Thumbnails(), Buttons()}); };
  std::u16string music;
  driver.At(2, [&] { music = g_channelRequests[kMusicChannel].name; });
  driver.At(3, look);
  driver.At(4, [this] { driver.MovePointer(105, 105); });  // over the open entry
  driver.At(6, look);
  driver.At(7, [this] { driver.MovePointer(205, 105); });  // over the locked one
  driver.At(9, look);
  ClickAt(10, 205, 105);  // a locked entry does nothing
  ClickAt(14, 520, 560);  // prev on the first page: nothing
  driver.At(18, look);
  ClickAt(19, 620, 560);  // next
  driver.At(23, look);
  ClickAt(24, 620, 560);  // next on the last page, hidden: nothing
  driver.At(28, look);
  ClickAt(29, 720, 560);  // exit
  CgAlbum();
  EXPECT_EQ(music, u"ALBUM");
  ASSERT_EQ(seen.size(), 6u);
  // Four entries in all (the note counts): the locked row is the fifth, at 4 x 10.
  const std::vector<std::tuple<bool, int32_t, int32_t>> firstPage = {{true, 0, 0}, {true, 0, 40}};
  const auto cells = [](const std::vector<Thumbnail>& thumbnails) {
    std::vector<std::tuple<bool, int32_t, int32_t>> out;
    for (const Thumbnail& t : thumbnails) out.emplace_back(t.shown, t.cellLeft, t.cellTop);
    return out;
  };
  EXPECT_EQ(cells(seen[0].thumbnails), firstPage);
  EXPECT_EQ(seen[0].buttons, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(cells(seen[1].thumbnails)[0], std::make_tuple(true, 20, 0)) << "the open entry's hover cell";
  EXPECT_EQ(cells(seen[2].thumbnails), firstPage) << "the locked entry does not change";
  EXPECT_EQ(cells(seen[3].thumbnails), firstPage);
  EXPECT_EQ(cells(seen[4].thumbnails), (std::vector<std::tuple<bool, int32_t, int32_t>>{{true, 0, 30}}))
      << "the second page's entry is the fourth: its row is 3, and its flag opens in another case";
  EXPECT_EQ(seen[4].buttons, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(cells(seen[5].thumbnails), cells(seen[4].thumbnails));
}

TEST_F(CgAlbumTest, AnOpenEntryShowsItsPicturesInTurnUntilARightClick) {
  WriteAlbum(std::u16string(u"width=\"20\" height=\"10\" thumbsize=\"20,10\" ") + kButtons, kTwoPages);
  std::vector<uint32_t> corners;  // of each picture shown, at (5, 5)
  const auto look = [&] {
    for (DxDraw::DxSprite* sprite : ScreenChildren<DxDraw::DxSprite>())
      if (sprite->m_source && sprite->m_source->GetBounds().right == 800 && sprite->IsShown())
        corners.push_back(SurfacePixel(sprite->m_source, 5, 5) & 0xFFFFFF);
  };
  bool pageHidden = false;
  ClickAt(3, 105, 105);
  driver.At(7, [&] {
    look();
    pageHidden = Thumbnails()[0].shown == false;
  });
  ClickAt(8, 400, 300);
  driver.At(12, look);
  ClickAt(13, 400, 300);
  driver.At(17, look);
  ClickAt(18, 400, 300, testing_support::Button::kRight);  // back to the page
  ClickAt(23, 400, 300, testing_support::Button::kRight);  // and out of the album
  CgAlbum();
  EXPECT_TRUE(pageHidden);
  EXPECT_EQ(corners, (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0xFF0000}));
}

TEST_F(CgAlbumTest, LayoutValuesThatMissThePicturesOrTheScreenAreLeftOut) {
  // Rows 1000 apart: only the first entry's row is in the strip, and the locked row is not.
  WriteAlbum(u"width=\"20\" height=\"10\" thumbsize=\"20,1000\" "
             u"exit=\"700,550,60,30,500,500,0,0\" prev=\"500,550,60,30,0,130,60,130\" next=\"-5,550,60,30,0,160,60,160\"",
             u"<page><cg pos=\"100,100\" flag=\"EVA\">EVA0000</cg><cg pos=\"200,100\" flag=\"EVA\">EVA0000</cg>"
             u"<cg pos=\"300,100\" flag=\"EVB\"/><cg pos=\"5\" flag=\"EVA\"/><cg pos=\"99999,100\" flag=\"EVA\"/>"
             u"</page><page/>");
  std::vector<Thumbnail> thumbnails;
  std::vector<bool> buttons;
  driver.At(3, [&] {
    thumbnails = Thumbnails();
    buttons = Buttons();
  });
  ClickAt(4, 205, 105);  // the second entry, drawn as locked, does nothing
  ClickAt(8, 400, 300, testing_support::Button::kRight);
  CgAlbum();
  ASSERT_EQ(thumbnails.size(), 5u);
  EXPECT_TRUE(thumbnails[0].shown);
  for (size_t i = 1; i < thumbnails.size(); ++i) EXPECT_FALSE(thumbnails[i].shown) << i;
  EXPECT_EQ(buttons, (std::vector<bool>{false, false, false})) << "exit's cell and next's place are off";
}

TEST_F(CgAlbumTest, NoAlbumOrNoPageStaysOnTheMenu) {
  for (const std::u16string xml : {u"<config/>", u"<config><cgalbum/></config>"}) {
    WriteConfig(xml);
    const int32_t start = driver.frame();
    CgAlbum();
    EXPECT_EQ(driver.frame(), start);
  }
}

}  // namespace
}  // namespace screen_play_test
