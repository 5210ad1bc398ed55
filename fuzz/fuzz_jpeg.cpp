// The JPEG reader over any bytes, into a DIB and straight into a surface; the two must agree.
#include "dxdraw/files/jpeg_reader.h"
#include "dxdraw/files/surface_loaders.h"
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DropLibraryReports();
  const std::vector<uint8_t> dib = LoadJpegToDib(data, size);
  const fuzz::SurfacePtr surface(LoadJpegSurface(data, size));
  if (dib.empty() != !surface) __builtin_trap();
  if (!dib.empty()) fuzz::LoadIntoSurfaces(dib, true);
  return 0;
}
