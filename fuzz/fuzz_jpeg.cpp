// The JPEG reader over any bytes, into a DIB and straight into a surface; the two must agree.
// Pictures above kMaxPixels are left out: the reader takes far larger ones, but decoding them
// would hold the fuzzer at a few hundred inputs a second.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "dxdraw/files/jpeg_reader.h"
#include "dxdraw/files/surface_loaders.h"
#include "picture_fuzz.h"

namespace {

constexpr uint64_t kMaxPixels = uint64_t{1} << 18;

struct HeaderErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void JumpOut(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<HeaderErrors*>(cinfo->err)->jump, 1); }
void Quiet(j_common_ptr, int) {}

// The pixels the frame header declares; 0 when the header does not read. Holds no object with a
// destructor: the library's errors jump back here.
uint64_t DeclaredPixels(const uint8_t* data, size_t size) {
  jpeg_decompress_struct cinfo;
  HeaderErrors errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = JumpOut;
  errors.pub.emit_message = Quiet;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return 0;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  const uint64_t pixels = uint64_t{cinfo.image_width} * cinfo.image_height;
  jpeg_destroy_decompress(&cinfo);
  return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (DeclaredPixels(data, size) > kMaxPixels) return 0;
  fuzz::DropLibraryReports();
  const std::vector<uint8_t> dib = LoadJpegToDib(data, size);
  const fuzz::SurfacePtr surface(LoadJpegSurface(data, size));
  if (dib.empty() != !surface) __builtin_trap();
  if (!dib.empty()) fuzz::LoadIntoSurfaces(dib, true);
  return 0;
}
