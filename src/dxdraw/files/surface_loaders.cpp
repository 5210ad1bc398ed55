#include "dxdraw/files/surface_loaders.h"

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

}  // namespace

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
