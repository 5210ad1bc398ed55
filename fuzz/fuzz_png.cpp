// The PNG reader over any bytes, and its DIB into surfaces.
#include "dxdraw/files/png_reader.h"
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DropLibraryReports();
  const std::vector<uint8_t> dib = LoadPngToDib(data, size);
  if (!dib.empty()) fuzz::LoadIntoSurfaces(dib, true);
  return 0;
}
