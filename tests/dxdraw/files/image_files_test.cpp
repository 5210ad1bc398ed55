/*
 * Pictures of several formats are written to a temporary directory, loaded into 16-bit and 32-bit
 * surfaces, and compared pixel by pixel. An archive opened over that same directory lets the tests
 * load by name what they have just written or saved. Expected pixels are either worked out by hand
 * or taken from a second route to the same picture, such as the JPEG's DIB or a blit of its
 * surface. The last two tests need no files: they check how a DibSection lays out its rows and how
 * a dialog is told to walk them.
 */
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "dxdraw/dib_fixtures.h"
#include "dxdraw/files/dib_section.h"
#include "dxdraw/dxsurface/surface_fixture.h"
#include "dxdraw/files/hbm.h"
#include "dxdraw/files/jpeg_reader.h"
#include "dxdraw/picture_encoders.h"
#include "dxdraw/files/surface_loaders.h"
#include "lib/combase/com_ptr.h"
#include "lib/exception.h"
#include "support/temp_dir.h"

namespace {

using dib_fixtures::Bytes;
using dib_fixtures::MakeDib;
using surface_test::Make32;
using surface_test::Pixel16;
using surface_test::Pixel32;
using surface_test::SurfaceRef;

// Copying by range keeps zero bytes, which picture data is full of; building from a C string would
// stop at the first one.
std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

using dib_fixtures::HbmFile;
using dib_fixtures::WithBmpFileHeader;

// Only the depth is fixed here; a load or a call to Create gives the surface its size.
SurfaceRef NewSurface(int bits) { return SurfaceRef(DxDraw::CreateSurface(bits)); }

// SetUp opens the archive while the directory is still empty, so the archive must find files that
// are added later. Members are destroyed in reverse order, so archive_ lets go of its reference
// before dir_ is destroyed; keep dir_ declared first.
class ImageFiles : public testing::Test {
 protected:
  void SetUp() override { archive_.reset(OpenDirArchive(dir_.Path())); }
  void Put(const std::string& name, const Bytes& bytes) { dir_.Write(name, AsString(bytes)); }

  testing_support::TempDir dir_;
  ComPtr<IArchive> archive_;
};

TEST_F(ImageFiles, LoadFromImageCreatesTheSurfaceAtThePicturesSize) {
  // A 32-bit DIB whose pixels have alpha 0 and 255, stored top-down.
  const Bytes dib = MakeDib(2, -1, 32, {}, {{0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 255}});
  SurfaceRef s32 = NewSurface(32);
  ASSERT_TRUE(s32->LoadFromImage(dib.data(), dib.size()));
  EXPECT_EQ(s32->GetWidth(), 2);
  // The DIB's height of -1 only marks its rows as top-down, and the surface reports the plain
  // count.
  EXPECT_EQ(s32->GetHeight(), 1) << "the surface keeps its rows bottom-up";
  EXPECT_TRUE(surface_test::SameRect(s32->GetBounds(), RECT{0, 0, 2, 1}));
  // Bytes are stored blue, green, red, alpha, and alpha is inverted on the way in: 10 20 30 with
  // alpha 0 becomes FF302010, and the second pixel's 255 becomes 00.
  EXPECT_EQ(Pixel32(*s32, 0, 0), 0xFF302010u);
  EXPECT_EQ(Pixel32(*s32, 1, 0), 0x00605040u);
  SurfaceRef s16 = NewSurface(16);
  ASSERT_TRUE(s16->LoadFromImage(dib.data(), dib.size()));
  // Each channel keeps its top five bits: 0x30, 0x20 and 0x10 give 6, 4 and 2. With bit 15 set
  // because the DIB's alpha is 0, the pixel is 0x9882.
  EXPECT_EQ(Pixel16(*s16, 0, 0), 0x8000 | (0x30 >> 3) << 10 | (0x20 >> 3) << 5 | 0x10 >> 3);
  EXPECT_EQ(Pixel16(*s16, 1, 0) & 0x8000, 0);

  // A 16-bit white loads into 32 bits as ff ff ff 00.
  const Bytes white = MakeDib(1, 1, 16, {}, {{0xFF, 0x7F}});
  // The bytes FF 7F are 0x7FFF: all three 5-bit channels are full and bit 15 is clear. Each 31
  // must widen to 255, not 248, and the clear flag gives alpha 0.
  ASSERT_TRUE(s32->LoadFromImage(white.data(), white.size()));
  EXPECT_EQ(Pixel32(*s32, 0, 0), 0x00FFFFFFu);
}

TEST_F(ImageFiles, LoadFromImageRefusesDamagedPicturesAndOtherDepths) {
  // A row is 4 x 3 = 12 bytes, already a multiple of 4, so the byte cut off below belongs to a
  // pixel and not to padding.
  const Bytes dib = MakeDib(4, 4, 24, {}, std::vector<Bytes>(4, Bytes(12, 9)));
  // The surface differs from the picture in both size and content, so a load that resized or wrote
  // before checking the data would show.
  SurfaceRef surface = Make32(3, 3, [](int, int) { return 0x12345678u; });
  EXPECT_FALSE(surface->LoadFromImage(dib.data(), dib.size() - 1));
  EXPECT_EQ(surface->GetWidth(), 3) << "a damaged picture leaves the surface as it was";
  EXPECT_EQ(Pixel32(*surface, 2, 2), 0x12345678u);
  // Here the picture is whole and the surface's depth of 8 is the only reason to refuse.
  DxDraw::DxImage grey(8);
  EXPECT_FALSE(grey.LoadFromImage(dib.data(), dib.size()));
}

TEST_F(ImageFiles, LoadRecognisesBmpPngAndHbmByTheirFirstBytes) {
  Put("a.bmp", WithBmpFileHeader(MakeDib(1, 1, 24, {}, {{1, 2, 3}})));
  picture_encoders::PngParams png;
  png.width = png.height = 1;
  png.rows = {{4, 5, 6}};
  Put("b.png", picture_encoders::EncodePng(png));
  Put("c.hbm", HbmFile(1, 1, 0, {0x34, 0x12, 0, 0}));
  // One byte matches the start of a BMP signature but is too short to hold it, while e.dat is long
  // enough and matches no format. Between them they cover both ways of failing to recognise a
  // file.
  Put("d.txt", Bytes{'B'});
  Put("e.dat", Bytes(64, 0));

  SurfaceRef s32 = NewSurface(32);
  ASSERT_TRUE(s32->Load(archive_.get(), u"a.bmp"));
  // A 24-bit pixel has no alpha and loads with a high byte of 0. The DIB's 1, 2, 3 are blue,
  // green, red, while the PNG's 4, 5, 6 below are red first.
  EXPECT_EQ(Pixel32(*s32, 0, 0), 0x00030201u);
  // The file was written as b.png, so this also requires the archive to ignore case.
  ASSERT_TRUE(s32->Load(archive_.get(), u"B.PNG"));
  EXPECT_EQ(Pixel32(*s32, 0, 0), 0x00040506u);
  EXPECT_FALSE(s32->Load(archive_.get(), u"c.hbm")) << "HBM loads only into 16 bits";
  EXPECT_FALSE(s32->Load(archive_.get(), u"d.txt"));
  EXPECT_FALSE(s32->Load(archive_.get(), u"e.dat"));
  EXPECT_FALSE(s32->Load(archive_.get(), u"missing.bmp"));
  // With no archive, the name is taken as a path on disk.
  ASSERT_TRUE(s32->Load(nullptr, dir_.File("a.bmp")));
  EXPECT_EQ(Pixel32(*s32, 0, 0), 0x00030201u);

  SurfaceRef s16 = NewSurface(16);
  ASSERT_TRUE(s16->Load(archive_.get(), u"c.hbm"));
  EXPECT_EQ(Pixel16(*s16, 0, 0), 0x1234);
}

TEST_F(ImageFiles, AnHbmWithBrokenRowsStillLoadsItsSize) {
  // The header gives a size of 2 x 2, and that alone makes the load succeed although the rows
  // cannot be restored. The test therefore checks the size and says nothing of the pixels.
  Put("z.hbm", dib_fixtures::WithZlib(dib_fixtures::HbmHeaderBytes(2, 2, DxDraw::kHbmZlib), Bytes(5, 0x55), 5));
  // A width of 0 is a fault in the header itself, which does make the load fail.
  Put("bad.hbm", HbmFile(0, 2, 0, {}));
  SurfaceRef s16 = NewSurface(16);
  EXPECT_TRUE(s16->Load(archive_.get(), u"z.hbm"));
  EXPECT_EQ(s16->GetWidth(), 2);
  EXPECT_FALSE(s16->Load(archive_.get(), u"bad.hbm"));
}

TEST_F(ImageFiles, SavedBmpFilesLoadBackToTheSamePixels) {
  // The high byte is 40 * y + x, different for each of the 15 pixels, so swapped rows or columns
  // cannot pass. The largest colour, 0x203040 * 5 = 0xA0F140, stays within 24 bits and never
  // carries into it.
  const auto pixel = [](int x, int y) { return 0x01000000u * static_cast<uint32_t>(40 * y + x) + 0x00203040u * (x + 1); };
  // The sign selects the row order in the source surface; the saved files must read back the same
  // for both.
  for (int height : {3, -3}) {
    SurfaceRef source = Make32(5, height, pixel);
    ASSERT_TRUE(source->SaveBmp32(dir_.File("s32.bmp")));
    ASSERT_TRUE(source->SaveBmp24(dir_.File("s24.bmp")));
    SurfaceRef loaded = NewSurface(32);
    ASSERT_TRUE(loaded->Load(archive_.get(), u"s32.bmp")) << height;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel32(*loaded, x, y), pixel(x, y)) << x << "," << y << " " << height;
    ASSERT_TRUE(loaded->Load(archive_.get(), u"s24.bmp")) << height;
    // 24 bits have no room for alpha, so 0x54A0F140 comes back as 0x00A0F140. A row here is 15
    // bytes and is padded to 16 in the file, which the last pixel of the last row would reveal if
    // mishandled.
    EXPECT_EQ(Pixel32(*loaded, 4, 2), pixel(4, 2) & 0xFFFFFF);
  }
  SurfaceRef s16 = NewSurface(16);
  ASSERT_EQ(s16->Create(2, 1), 1);
  // The first pixel has bit 15 set and the second has it clear, so the flag has to survive the
  // trip through 32-bit alpha in both states, as the 5-bit channels must survive widening.
  const uint16_t row[2] = {0x8421, 0x7C1F};
  std::memcpy(s16->PixelPtr(0, 0), row, 4);
  ASSERT_TRUE(s16->SaveBmp32(dir_.File("s16.bmp")));
  SurfaceRef back = NewSurface(16);
  ASSERT_TRUE(back->Load(archive_.get(), u"s16.bmp"));
  EXPECT_EQ(Pixel16(*back, 0, 0), 0x8421);
  EXPECT_EQ(Pixel16(*back, 1, 0), 0x7C1F);
  EXPECT_FALSE(s16->SaveBmp24(dir_.File("no/such/folder/x.bmp")));
}

TEST_F(ImageFiles, LoadSurfaceArchiveThrowsForAMissingPicture) {
  Put("p.bmp", WithBmpFileHeader(MakeDib(1, 1, 24, {}, {{1, 2, 3}})));
  SurfaceRef loaded(LoadSurfaceArchive_Dx(archive_.get(), u"p.bmp"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetBitCount(), 32);
  try {
    LoadSurfaceArchive_Dx(archive_.get(), u"gone.png");
    // FAIL returns from the test, so a call that does not throw cannot pass unnoticed.
    FAIL() << "no error thrown";
  } catch (const ExceptionHandle& error) {
    EXPECT_EQ(error.Source(), u"dxdraw/dxdraw");
    // Source, line, type and text are compared with literals, so the reported line must stay 1597
    // even if the throwing code moves.
    EXPECT_EQ(error.line, 1597);
    EXPECT_EQ(error.type, 0);
    EXPECT_EQ(error.Message(), u"LoadSurfaceArchive_Dx: file not found 'gone.png'.\n");
  }
}

TEST_F(ImageFiles, JpegSurfacesHoldTheDibsPixels) {
  for (int components : {1, 3}) {
    Bytes samples(7 * 5 * components);
    // The product wraps at 256, giving neighbouring samples sharply different values.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 53);
    const Bytes jpeg = picture_encoders::EncodeJpeg(7, 5, components, samples);
    SurfaceRef surface(LoadJpegSurface(jpeg.data(), jpeg.size()));
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->GetBitCount(), 32);
    EXPECT_EQ(surface->GetHeight(), 5);
    // JPEG is lossy, so the samples cannot serve as the expected pixels. The same bytes decoded to
    // a DIB can, listed from the top row down.
    const std::vector<uint32_t> expected = dib_fixtures::DibTo32(LoadJpegToDib(jpeg.data(), jpeg.size()));
    ASSERT_EQ(expected.size(), 35u);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) EXPECT_EQ(Pixel32(*surface, x, y), expected[y * 7 + x]) << x << "," << y;
    // Half a file yields no surface at all, not a partly filled one.
    EXPECT_EQ(LoadJpegSurface(jpeg.data(), jpeg.size() / 2), nullptr);
  }
}

// Drawn at its place, a JPEG picture leaves the target as a blit of its surface with the source's
// alpha would: the same bytes inside, nothing outside, the same dirty rectangle.
TEST_F(ImageFiles, AJpegDrawnIntoASurfaceIsItsSurfaceBlittedWithItsAlpha) {
  Bytes samples(7 * 5 * 3);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 53);
  const Bytes jpeg = picture_encoders::EncodeJpeg(7, 5, 3, samples);
  SurfaceRef picture(LoadJpegSurface(jpeg.data(), jpeg.size()));
  ASSERT_TRUE(picture);
  BlendParams withAlpha{};
  withAlpha.flags = BlendFlagSourceAlpha;
  // x * 16 + y reaches at most 183 and differs for each pixel, so a write to any wrong place
  // changes a value the loop compares.
  const auto background = [](int x, int y) { return 0x80000000u | static_cast<uint32_t>(x * 16 + y); };
  // The picture is 7 x 5 and the target 12 x 8. At 5,0 it ends exactly on the right edge; -2,-1
  // and 9,6 cut it at opposite corners, the latter leaving 3 x 2 pixels; -7,0 and 0,8 put it just
  // outside.
  const struct {
    int32_t x, y;
  } places[] = {{0, 0}, {3, 2}, {5, 0}, {-2, -1}, {9, 6}, {-7, 0}, {0, 8}};
  for (const auto& at : places) {
    SurfaceRef drawn = Make32(12, 8, background);
    SurfaceRef blitted = Make32(12, 8, background);
    // Dirt left from filling the surfaces would hide a difference in what the two drawing calls
    // mark.
    drawn->ClearDirty();
    blitted->ClearDirty();
    ASSERT_TRUE(DrawJpegPicture(drawn.get(), at.x, at.y, jpeg.data(), jpeg.size()));
    blitted->Blt(at.x, at.y, picture.get(), nullptr, nullptr, &withAlpha);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x)
        ASSERT_EQ(Pixel32(*drawn, x, y), Pixel32(*blitted, x, y)) << "at " << at.x << "," << at.y << ": " << x << "," << y;
    const RECT dirty = drawn->GetDirty(), expected = blitted->GetDirty();
    // Each must contain the other, which for rectangles that are not empty means they are equal.
    EXPECT_TRUE(RectContains(dirty, expected) && RectContains(expected, dirty)) << at.x << "," << at.y;
  }
  // The return value reports decoding and not painting, so a target of the wrong depth still gives
  // true, while the truncated file below gives false.
  SurfaceRef shallow = NewSurface(16);
  shallow->Create(12, 8);
  EXPECT_TRUE(DrawJpegPicture(shallow.get(), 0, 0, jpeg.data(), jpeg.size())) << "decoded, drawn nowhere";
  SurfaceRef target = Make32(12, 8, background);
  EXPECT_FALSE(DrawJpegPicture(target.get(), 0, 0, jpeg.data(), jpeg.size() / 2));
}

TEST(DibSection, CreateSizesTheBitmapAndItsColourTable) {
  DxDraw::DibSection dib;
  ASSERT_TRUE(dib.Create(3, 2, 24));
  // Rows are rounded up to 4 bytes: 3 x 3 = 9 becomes 12, and two rows make 24.
  EXPECT_EQ(dib.GetStride(), 12u);
  EXPECT_EQ(dib.GetImageSize(), 24u);
  EXPECT_EQ(dib.GetInfoSize(), 40u);
  EXPECT_EQ(dib.GetColorTable(), nullptr);
  EXPECT_EQ(dib.GetHeader()->biBitCount, 24);
  EXPECT_EQ(dib.GetBits()[23], 0);
  ASSERT_TRUE(dib.Create(3, 2, 1));
  EXPECT_EQ(dib.GetStride(), 4u) << "a 1-bit row of 3 pixels still takes a word";
  EXPECT_EQ(dib.GetColorCount(), 2u);
  // The colour table follows the 40-byte header at 4 bytes an entry, so two colours give 48.
  EXPECT_EQ(dib.GetInfoSize(), 48u);
  ASSERT_TRUE(dib.Create(1, 1, 8));
  EXPECT_EQ(dib.GetColorCount(), 256u);
  EXPECT_EQ(dib.GetColorTable()[255].rgbRed, 0);
  // A failed Create also drops the bitmap held before it, and the getters then return null.
  EXPECT_FALSE(dib.Create(3, 2, 2));
  EXPECT_EQ(dib.GetHeader(), nullptr);
  EXPECT_EQ(dib.GetBits(), nullptr);
  EXPECT_FALSE(dib.Create(0, 2, 24));
}

TEST(DibSection, ADialogShowsItsRowsTopFirst) {
  DxDraw::DibSection dib;
  ASSERT_TRUE(dib.Create(3, 2, 24));
  platform::DialogBitmap bitmap = ToDialogBitmap(dib);
  EXPECT_EQ(bitmap.width, 3);
  EXPECT_EQ(bitmap.height, 2);
  EXPECT_EQ(bitmap.bitCount, 24);
  // With rows stored bottom-up, the top row is the last one in memory, one stride of 12 in, and a
  // pitch of -12 steps down the picture.
  EXPECT_EQ(bitmap.topRow, dib.GetBits() + 12) << "rows are stored bottom-up";
  EXPECT_EQ(bitmap.pitch, -12);
  EXPECT_EQ(dib.RowFromTop(0), dib.GetBits() + 12);
  EXPECT_EQ(dib.RowFromTop(1), dib.GetBits());
  // A negative height stores the top row first: the pitch turns positive, yet the height is still
  // reported as 2. At 32 bits the stride is again 3 x 4 = 12.
  ASSERT_TRUE(dib.Create(3, -2, 32));
  bitmap = ToDialogBitmap(dib);
  EXPECT_EQ(bitmap.height, 2);
  EXPECT_EQ(bitmap.topRow, dib.GetBits());
  EXPECT_EQ(bitmap.pitch, 12);
  EXPECT_EQ(dib.RowFromTop(1), dib.GetBits() + 12);
  EXPECT_FALSE(dib.Create(0, 2, 24));
  EXPECT_EQ(ToDialogBitmap(dib).topRow, nullptr);
}

}  // namespace
