#include "dxdraw/files/jpeg_reader.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <new>

#include "dxdraw/files/dib.h"
#include "dxdraw/device/library_box.h"
#include "platform/debug_output.h"
#include "platform/utf8.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// The whole file is one buffer. Data that runs out before the last row is an error; after it, the
// missing end marker is supplied, as a complete picture needs nothing more.
struct MemorySource {
  jpeg_source_mgr pub;
  const uint8_t* data;
  size_t size;
  bool delivered;
  bool allRowsRead;
};

// Everything that lives across the jump is here, outside the frame that sets the jump point.
struct Decode {
  jpeg_decompress_struct cinfo;
  ErrorManager error;
  MemorySource source;
  DxDraw::JpegRowSink* sink;
};

class DibSink : public DxDraw::JpegRowSink {
 public:
  int BytesPerPixel() const override { return 3; }
  bool Prepare(uint32_t width, uint32_t height) override {
    BITMAPINFOHEADER header =
        DxDraw::MakeBitmapInfoHeader(static_cast<int32_t>(width), static_cast<int32_t>(height), 24);
    stride_ = DxDraw::DibStride(header.biWidth, 24);
    height_ = height;
    header.biSizeImage = static_cast<uint32_t>(stride_ * height);
    dib = DxDraw::MakePackedDib(header, 0);
    return !dib.empty();
  }
  uint8_t* Row(uint32_t y) override { return dib.data() + DxDraw::kBitmapInfoHeaderSize + (height_ - 1 - y) * stride_; }

  std::vector<uint8_t> dib;

 private:
  size_t stride_ = 0;
  uint32_t height_ = 0;
};

constexpr JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX] = {};
  (*cinfo->err->format_message)(cinfo, message);
  DxDraw::ShowLibraryBox(u"JPEG Library Error", message, u"", 0);
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings go to the debugger output, not to a box.
void OutputMessage(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX] = {};
  (*cinfo->err->format_message)(cinfo, message);
  try {
    platform::WriteDebugOutput(platform::Utf8ToUtf16(message) + u"\n");
  } catch (...) {
  }
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
  if (!src->delivered) {
    src->delivered = true;
    src->pub.next_input_byte = src->data;
    src->pub.bytes_in_buffer = src->size;
    return TRUE;
  }
  if (!src->allRowsRead) ERREXIT(cinfo, JERR_INPUT_EOF);
  src->pub.next_input_byte = kEndOfImage;
  src->pub.bytes_in_buffer = sizeof kEndOfImage;
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
  const size_t skip = static_cast<size_t>(count);
  // The buffer is the whole file: skipping past its end is reaching the end of the data.
  if (skip >= src->pub.bytes_in_buffer) {
    src->pub.next_input_byte += src->pub.bytes_in_buffer;
    src->pub.bytes_in_buffer = 0;
    return;
  }
  src->pub.next_input_byte += skip;
  src->pub.bytes_in_buffer -= skip;
}

// Holds no object with a destructor: the library's errors jump back here.
bool DecodeRows(Decode* d) {
  j_decompress_ptr cinfo = &d->cinfo;
  if (setjmp(d->error.jump)) return false;
  jpeg_create_decompress(cinfo);
  cinfo->src = &d->source.pub;
  jpeg_read_header(cinfo, TRUE);
  if (!DxDraw::IsPictureSizeAllowed(cinfo->image_width, cinfo->image_height)) return false;
  // Grey pictures become colour; what the library cannot turn into RGB fails in start.
  const int bytesPerPixel = d->sink->BytesPerPixel();
  cinfo->out_color_space = bytesPerPixel == 4 ? JCS_EXT_BGRX : JCS_EXT_BGR;
  jpeg_start_decompress(cinfo);
  if (cinfo->output_components != bytesPerPixel) return false;
  if (!d->sink->Prepare(cinfo->output_width, cinfo->output_height)) return false;
  while (cinfo->output_scanline < cinfo->output_height) {
    const JDIMENSION y = cinfo->output_scanline;
    JSAMPROW row = d->sink->Row(y);
    jpeg_read_scanlines(cinfo, &row, 1);
    d->sink->RowDone(y);
  }
  d->source.allRowsRead = true;
  jpeg_finish_decompress(cinfo);
  return true;
}

}  // namespace

namespace DxDraw {

bool DecodeJpeg(const uint8_t* data, size_t size, JpegRowSink& sink) {
  if (!data || size == 0) return false;
  Decode d{};
  d.sink = &sink;
  d.cinfo.err = jpeg_std_error(&d.error.pub);
  d.error.pub.error_exit = ErrorExit;
  d.error.pub.output_message = OutputMessage;
  d.source.pub.init_source = InitSource;
  d.source.pub.fill_input_buffer = FillInputBuffer;
  d.source.pub.skip_input_data = SkipInputData;
  d.source.pub.resync_to_restart = jpeg_resync_to_restart;
  d.source.pub.term_source = TermSource;
  d.source.data = data;
  d.source.size = size;
  bool ok = false;
  try {
    ok = DecodeRows(&d);
  } catch (const std::bad_alloc&) {
  }
  // Safe also when creation itself failed: the structure was zeroed.
  jpeg_destroy_decompress(&d.cinfo);
  return ok;
}

}  // namespace DxDraw

std::vector<uint8_t> LoadJpegToDib(const uint8_t* data, size_t size) {
  DibSink sink;
  if (!DxDraw::DecodeJpeg(data, size, sink)) return {};
  return std::move(sink.dib);
}
