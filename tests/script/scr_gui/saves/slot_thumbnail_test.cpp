/*
 * Checks which picture a save puts into the thumbnail of a slot file. The fixture provides two
 * sources that can be told apart by colour: a screen that is white above and black below, and an
 * archive with single-coloured pictures under "thumb/". Each test points the globals at these
 * sources, saves slot 1 and reads pixels straight from the file's bytes.
 */
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "dxdraw/screen/dx_sprite.h"
#include "lib/combase/com_ptr.h"
#include "script/scr_gui/saves/save_fixture.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/screen/game_screen_fixture.h"
#include "tools/saf_writer.h"

namespace save_test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;

// Owns the screen surface, the sprite over it and the archive, and lends them to the code under
// test through g_pictureSprite and g_scriptArchive.
class SlotThumbnailTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    // The picture on screen: white above, black below.
    screen_.reset(DxDraw::CreateSurface(32));
    ASSERT_EQ(screen_->Create(800, 600), 1);
    screen_->Fill(nullptr, 0, 255);
    const RECT top{0, 0, 800, 300};
    screen_->Fill(&top, kWhite, 255);
    sprite_ = std::make_unique<DxDraw::DxSprite>(screen_.get(), nullptr, 0);
    g_pictureSprite = sprite_.get();
    std::string error;
    // The two BAD and BTF entries exist but cannot be decoded, which is a different path from an
    // entry that is absent.
    ASSERT_TRUE(saf_writer::WriteArchive(dir_.File("script.saf"),
                                         {{u"thumb/ABC.png", testing_support::SolidPng(28, 21, kRed)},
                                          {u"thumb/TIF.tif", testing_support::SolidTiff(28, 21, kGreen)},
                                          {u"thumb/JPG.jpg", testing_support::SolidJpeg(28, 21, kRed)},
                                          {u"thumb/BAD.png", B("not a picture")},
                                          {u"thumb/BTF.tif", B("not a picture")}},
                                         {}, &error))
        << error;
    archive_.reset(OpenSafArchive(dir_.File("script.saf")));
    g_scriptArchive = archive_.get();
  }
  void TearDown() override {
    // The globals are bare pointers to objects this fixture owns, so they are cleared before those
    // objects are destroyed.
    g_pictureSprite = nullptr;
    g_scriptArchive = nullptr;
    SaveTest::TearDown();
  }

  // The colour of the file's pixel at (x, row), rows counted from the bottom as the file stores them.
  uint32_t FilePixel(const Bytes& file, int32_t x, int32_t row) const {
    // A row takes 560 bytes, 140 pixels of four bytes, stored as blue, green, red and a zero.
    // Pixel (139, 104) is the last one, at the top right of the picture.
    const uint8_t* p = file.data() + kThumbnailOffset + kThumbnailInfoBytes + size_t(row) * 560 + size_t(x) * 4;
    EXPECT_EQ(p[3], 0);  // opaque
    return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
  }

  ComPtr<DxDraw::DxSurface> screen_;
  std::unique_ptr<DxDraw::DxSprite> sprite_;
  ComPtr<IArchive> archive_;
};

TEST_F(SlotThumbnailTest, FromTheThumbPictureOfTheBackgroundElseFromTheScreen) {
  // Only state 2 looks for a thumb picture, by the first three letters of the name: "ABC1203"
  // leads to "thumb/ABC". PNG and TIFF are accepted. A JPEG, an undecodable file, a missing one or
  // another state falls back to the screen, seen as black at the bottom and white at the top.
  const struct {
    const char* name;
    uint8_t state;
    const char* picture;
    uint32_t bottom, top;
  } cases[] = {
      {"black background", 0, "", 0, kWhite},
      {"white background", 1, "", 0, kWhite},
      {"GRP picture with a PNG", 2, "ABC1203", kRed, kRed},
      {"GRP picture with a TIFF", 2, "TIF1203", kGreen, kGreen},
      {"GRP picture with only a JPEG", 2, "JPG1203", 0, kWhite},
      {"GRP picture whose PNG does not decode", 2, "BAD1203", 0, kWhite},
      {"GRP picture whose TIFF does not decode", 2, "BTF1203", 0, kWhite},
      {"GRP picture without one", 2, "NON1203", 0, kWhite},
      {"CHR picture", 3, "ABC1203", 0, kWhite},
  };
  for (const auto& c : cases) {
    SetRecord(g_bgState, c.state, c.picture);
    ASSERT_EQ(SaveSlot(1, u""), 1) << c.name;
    const Bytes file = ReadBytes(SlotName(1));
    EXPECT_EQ(FilePixel(file, 0, 0), c.bottom) << c.name;
    EXPECT_EQ(FilePixel(file, 139, 104), c.top) << c.name;
    // Row 20 of 105 is well inside the lower half, so a screen thumbnail must be black here too;
    // this catches a picture that is right only at its corners.
    EXPECT_EQ(FilePixel(file, 70, 20), c.bottom) << c.name;
  }
}

TEST_F(SlotThumbnailTest, NoPictureLeavesTheRowsZero) {
  g_pictureSprite = nullptr;
  ASSERT_EQ(SaveSlot(1, u""), 1);
  const Bytes file = ReadBytes(SlotName(1));
  // Even without a picture the header is written; only the area behind it stays zero.
  EXPECT_EQ(LoadU32(file.data() + kThumbnailOffset), 40u);
  const auto pixels = file.begin() + kThumbnailOffset + kThumbnailInfoBytes;
  EXPECT_EQ(std::count(pixels, pixels + kThumbnailAreaBytes, 0), static_cast<long>(kThumbnailAreaBytes));
}

}  // namespace
}  // namespace save_test
