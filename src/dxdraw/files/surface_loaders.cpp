#include "dxdraw/files/surface_loaders.h"

#include <cstring>
#include <vector>

#include "dxdraw/files/jpeg_reader.h"
#include "dxdraw/kernels/fills.h"
#include "lib/exception.h"

namespace {

// JPEG rows straight into a surface: the same pixels as through a DIB, without its copy.
class SurfaceSink : public DxDraw::JpegRowSink {
 public:
  explicit SurfaceSink(DxDraw::DxSurface* surface) : surface_(surface) {}
  int BytesPerPixel() const override { return 4; }
  bool Prepare(uint32_t width, uint32_t height) override {
    return surface_->Create(static_cast<int32_t>(width), static_cast<int32_t>(height)) != 0;
  }
  uint8_t* Row(uint32_t y) override { return surface_->PixelPtr(0, static_cast<int32_t>(y)); }

 private:
  DxDraw::DxSurface* surface_;
};

// JPEG rows placed in a 32-bit target: a row that lies whole inside it is decoded in place, any
// other through a spare row, of which the part inside is kept. Nothing is kept in a target of
// another depth, as a blit into it would draw nothing.
class PlacedSink : public DxDraw::JpegRowSink {
 public:
  PlacedSink(DxDraw::DxSurface* target, int32_t x, int32_t y) : target_(target), x_(x), y_(y) {}
  int BytesPerPixel() const override { return 4; }
  bool Prepare(uint32_t width, uint32_t height) override {
    const RECT picture = ClampedRect(x_, y_, int64_t{x_} + width, int64_t{y_} + height);
    if (DxDraw::HasPixelsOfDepth(target_, 32)) visible_ = IntersectRects(picture, target_->GetBounds());
    wholeRows_ = visible_.left == picture.left && visible_.right == picture.right;
    spare_.resize(size_t{width} * 4);
    return true;
  }
  uint8_t* Row(uint32_t row) override {
    const int64_t y = int64_t{y_} + row;
    inside_ = y >= visible_.top && y < visible_.bottom;
    if (inside_ && wholeRows_) return target_->PixelPtr(x_, static_cast<int32_t>(y));
    return spare_.data();
  }
  void RowDone(uint32_t row) override {
    if (!inside_ || wholeRows_) return;
    std::memcpy(target_->PixelPtr(visible_.left, static_cast<int32_t>(int64_t{y_} + row)),
                spare_.data() + size_t{4} * static_cast<uint32_t>(visible_.left - x_),
                size_t{4} * static_cast<uint32_t>(visible_.right - visible_.left));
  }
  const RECT& Visible() const { return visible_; }

 private:
  DxDraw::DxSurface* target_;
  const int32_t x_;
  const int32_t y_;
  RECT visible_{};
  bool wholeRows_ = false;
  bool inside_ = false;
  std::vector<uint8_t> spare_;
};

}  // namespace

bool DrawJpegPicture(DxDraw::DxSurface* target, int32_t x, int32_t y, const uint8_t* data, size_t size) {
  PlacedSink sink(target, x, y);
  if (!DxDraw::DecodeJpeg(data, size, sink)) return false;
  // The library's fourth byte is 0xFF; the picture is opaque (and marks what it changed).
  if (!IsRectEmpty(sink.Visible())) target->SetTransparency(&sink.Visible(), 255);
  return true;
}

DxDraw::DxSurface* LoadJpegSurface(const uint8_t* data, size_t size) {
  DxDraw::DxSurface* surface = DxDraw::CreateSurface(32);
  SurfaceSink sink(surface);
  if (!DxDraw::DecodeJpeg(data, size, sink)) {
    surface->Release();
    return nullptr;
  }
  // The library fills each pixel's fourth byte with 0xFF; here 0 is opaque. One pass over the
  // whole picture costs less than one per row between the library's own.
  SetAlphaByte32(surface->PixelPtr(0, 0), surface->GetWidth(), surface->GetSignedStride(), surface->GetHeight(), 0);
  return surface;
}

DxDraw::DxSurface* LoadSurfaceArchive_Dx(IArchive* archive, std::u16string_view name) {
  DxDraw::DxSurface* surface = DxDraw::CreateSurface(32);
  if (surface && surface->Load(archive, name)) return surface;
  if (surface) surface->Release();
  ThrowException(u"dxdraw/dxdraw", 1597, 0, 0, u"LoadSurfaceArchive_Dx: file not found '%s'.\n", name);
}
