// The picture slots of DxImage: loading packed DIBs and picture files, and writing BMP files.
#include <memory>

#include "archive/archive.h"
#include "dxdraw/files/bmp_file.h"
#include "dxdraw/files/dib.h"
#include "dxdraw/files/dib_convert.h"
#include "dxdraw/dxdraw/dx_image.h"
#include "dxdraw/files/hbm.h"
#include "dxdraw/files/png_reader.h"
#include "lib/file_util.h"
#include "platform/file.h"

namespace DxDraw {
namespace {

struct FileBytes {
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
};

// Takes the file from the archive if there is one, otherwise by its path. The returned array
// passes to the FileBytes, and Load takes null data as a failed read.
FileBytes ReadPictureFile(IArchive* archive, std::u16string_view name) {
  FileBytes file;
  if (archive) {
    uint32_t size = 0;
    file.data.reset(LoadArchiveFile(archive, name, &size));
    file.size = size;
  } else {
    file.data.reset(ReadWholeFile(name, nullptr, 0, &file.size));
  }
  return file;
}

// Looks at bytes 1 to 3, where a PNG signature has its letters after a leading non-ASCII byte.
bool IsPng(const uint8_t* data, size_t size) {
  return size >= 4 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
}

bool SaveBmp(const DxImage& image, std::u16string_view path, uint16_t fileBitCount) {
  // Only borrows the image's memory, so the image must stay unchanged until the file has been
  // built.
  const ImagePixels pixels{image.GetWidth(), image.GetHeight(), static_cast<uint32_t>(image.GetBitCount()),
                           image.GetBits(), static_cast<size_t>(image.GetStride())};
  const std::vector<uint8_t> file = BuildBmpFile(pixels, fileBitCount);
  return platform::WriteFileBytes(path, file.data(), file.size());
}

}  // namespace

bool DxImage::LoadFromImage(const uint8_t* dib, size_t dibSize) {
  if (bitCount_ != 16 && bitCount_ != 32) return false;
  const std::optional<DibView> view = ParseDib(dib, dibSize);
  // The DIB is parsed before Create, so damaged data does not cost the image its present picture.
  // The surface gets the unsigned row count, as the view already accounts for a DIB stored
  // top-down.
  if (!view || !Create(view->width, view->rows)) return false;
  // The pointer is taken after Create, which sets up the memory it refers to; the signed stride
  // then leads down the picture.
  if (bitCount_ == 16) LoadFromImage16(*view, PixelPtr(0, 0), GetSignedStride());
  else LoadFromImage32(*view, PixelPtr(0, 0), GetSignedStride());
  return true;
}

// Chooses the format by the leading bytes, not by the name's extension. BMP and PNG data both
// reach the surface as a packed DIB through LoadFromImage; HBM rows skip that step.
bool DxImage::Load(IArchive* archive, std::u16string_view name) {
  const FileBytes file = ReadPictureFile(archive, name);
  const uint8_t* data = file.data.get();
  if (!data) return false;
  if (IsBmp(data, file.size))
    return file.size >= kBmpFileHeaderSize &&
           LoadFromImage(data + kBmpFileHeaderSize, file.size - kBmpFileHeaderSize);
  if (IsPng(data, file.size)) {
    // An empty vector is how the PNG reader reports failure.
    const std::vector<uint8_t> dib = LoadPngToDib(data, file.size);
    return !dib.empty() && LoadFromImage(dib.data(), dib.size());
  }
  // HBM rows are already 16-bit surface pixels and are not converted, so a 32-bit image refuses
  // them.
  if (IsHbm(data, file.size) && bitCount_ == 16) return LoadHbm(this, data, file.size);
  return false;
}

bool DxImage::SaveBmp24(std::u16string_view path) { return SaveBmp(*this, path, 24); }

bool DxImage::SaveBmp32(std::u16string_view path) { return SaveBmp(*this, path, 32); }

}  // namespace DxDraw
