// An HBM file's bytes into a 16-bit surface, as Load takes them.
#include "dxdraw/files/hbm.h"
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DropLibraryReports();
  fuzz::SurfacePtr surface(DxDraw::CreateSurface(16));
  DxDraw::LoadHbm(surface.get(), data, size);
  return 0;
}
