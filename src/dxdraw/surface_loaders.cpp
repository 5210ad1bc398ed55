/*
 * Makes new 32-bit surfaces, owned by the caller, from JPEG bytes or from a named archive entry.
 * The JPEG is first turned into a DIB in memory, and a failure there gives NULL, whereas the
 * archive loader throws.
 */
#include "dxdraw/surface_loaders.h"

#include <vector>

#include "dxdraw/jpeg_reader.h"
#include "lib/exception.h"

namespace {

// A new 32-bit surface that took the DIB, or NULL.
DxDraw::DxSurface* SurfaceFromDib(const std::vector<uint8_t>& dib) {
  if (dib.empty()) return nullptr;
  DxDraw::DxSurface* surface = DxDraw::CreateSurface(32);
  if (surface && !surface->LoadFromImage(dib.data(), dib.size())) {
    surface->Release();
    return nullptr;
  }
  return surface;
}

}  // namespace

DxDraw::DxSurface* LoadJpegSurface(const uint8_t* data, size_t size) {
  return SurfaceFromDib(LoadJpegToDib(data, size));
}

DxDraw::DxSurface* LoadSurfaceArchive_Dx(IArchive* archive, std::u16string_view name) {
  DxDraw::DxSurface* surface = DxDraw::CreateSurface(32);
  if (surface && surface->Load(archive, name)) return surface;
  if (surface) surface->Release();
  // Reached both when no surface could be made and when its load failed.
  ThrowException(u"dxdraw/dxdraw", 1597, 0, 0, u"LoadSurfaceArchive_Dx: file not found '%s'.\n", name);
}
