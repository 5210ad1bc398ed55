// A BMP file's bytes after its file header, as the game hands them to the surfaces.
#include "dxdraw/files/bmp_file.h"
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DropLibraryReports();
  if (size < DxDraw::kBmpFileHeaderSize) return 0;
  const std::vector<uint8_t> dib(data + DxDraw::kBmpFileHeaderSize, data + size);
  fuzz::LoadIntoSurfaces(dib, false);
  return 0;
}
