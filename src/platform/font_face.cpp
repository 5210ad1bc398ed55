#include "platform/font_face.h"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <list>
#include <mutex>
#include <string>

#include "platform/font_catalog.h"

namespace platform {
namespace {

// FreeType lets one library serve many faces, but opening and closing faces must not overlap.
std::mutex g_libraryMutex;

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    return FT_Init_FreeType(&created) == 0 ? created : nullptr;
  }();
  return library;
}

constexpr size_t kCachedGlyphs = 2048;

// FreeType reads the font file through these instead of mapping it: each glyph of a mapped file
// would bring a large run of the file around it into memory, for a few hundred bytes of outline.
unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  // A count of 0 is a seek, which fails (non-zero) past the end.
  if (count == 0) return offset > stream->size ? 1 : 0;
  const int file = static_cast<int>(stream->descriptor.value);
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = ::pread(file, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}

void CloseStream(FT_Stream stream) { ::close(static_cast<int>(stream->descriptor.value)); }

// A stream over the file, or false; FreeType closes it with the face (or when it fails to open one).
bool OpenStream(const std::string& path, FT_StreamRec* stream) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  struct stat info {};
  if (::fstat(file, &info) != 0 || info.st_size <= 0) {
    ::close(file);
    return false;
  }
  *stream = FT_StreamRec{};
  stream->size = static_cast<unsigned long>(info.st_size);
  stream->descriptor.value = file;
  stream->read = ReadStream;
  stream->close = CloseStream;
  return true;
}

int32_t RoundedPixels(FT_Long value26Dot6) { return static_cast<int32_t>((value26Dot6 + 32) >> 6); }

void CopyMask(const FT_Bitmap& bitmap, GlyphMask* mask) {
  mask->width = static_cast<int32_t>(bitmap.width);
  mask->height = static_cast<int32_t>(bitmap.rows);
  mask->bits.assign(static_cast<size_t>(mask->width) * mask->height, 0);
  for (int32_t y = 0; y < mask->height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    uint8_t* out = mask->bits.data() + static_cast<size_t>(y) * mask->width;
    for (int32_t x = 0; x < mask->width; ++x) {
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
      else
        out[x] = row[x] >= 128 ? 1 : 0;
    }
  }
}

// One face for each font file and index, shared by every cell height of it that is open: a face
// holds the file's tables in memory. The faces belong to g_libraryMutex; a shared face is drawn at
// one size at a time, on the main thread as every text is.
struct SharedFace {
  std::string path;
  int32_t index = 0;
  FT_StreamRec stream{};  // lives as long as the face that reads it
  FT_Face face = nullptr;
  int32_t users = 0;
};

std::list<SharedFace>& Faces() {
  static std::list<SharedFace> faces;
  return faces;
}

SharedFace* AcquireFace(const FontFileRef& file) {
  std::list<SharedFace>& faces = Faces();
  for (SharedFace& shared : faces)
    if (shared.path == file.path && shared.index == file.index) {
      ++shared.users;
      return &shared;
    }
  FT_Library library = Library();
  SharedFace& shared = faces.emplace_back();
  shared.path = file.path;
  shared.index = file.index;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &shared.stream;
  if (!library || !OpenStream(file.path, &shared.stream) ||
      FT_Open_Face(library, &args, file.index, &shared.face) != 0) {
    faces.pop_back();
    return nullptr;
  }
  shared.users = 1;
  return &shared;
}

void ReleaseFace(SharedFace* shared) {
  if (--shared->users > 0) return;
  FT_Done_Face(shared->face);
  Faces().remove_if([shared](const SharedFace& face) { return &face == shared; });
}

}  // namespace

struct FontFace::Impl {
  SharedFace* shared = nullptr;
  FT_Size size = nullptr;  // this cell height's own
  ~Impl() {
    if (!shared) return;
    std::lock_guard lock(g_libraryMutex);
    if (size) FT_Done_Size(size);
    ReleaseFace(shared);
  }
};

std::unique_ptr<FontFace> FontFace::Open(std::u16string_view faceName, int32_t cellHeight) {
  if (cellHeight < 1 || cellHeight > kMaxCellHeight) return nullptr;
  const std::optional<FontFileRef> file = ResolveFontFace(faceName);
  if (!file) return nullptr;
  auto impl = std::make_unique<Impl>();
  {
    std::lock_guard lock(g_libraryMutex);
    impl->shared = AcquireFace(*file);
    if (!impl->shared || FT_New_Size(impl->shared->face, &impl->size) != 0) return nullptr;
  }
  FT_Face face = impl->shared->face;
  if (!FT_IS_SCALABLE(face) || FT_Activate_Size(impl->size) != 0) return nullptr;
  // The cell of a character is the face's ascender plus descender, as a Windows font's height is.
  FT_Size_RequestRec request{};
  request.type = FT_SIZE_REQUEST_TYPE_CELL;
  request.height = static_cast<FT_Long>(cellHeight) * 64;
  if (FT_Request_Size(face, &request) != 0) return nullptr;
  const int32_t ascent = RoundedPixels(FT_MulFix(face->ascender, face->size->metrics.y_scale));
  return std::unique_ptr<FontFace>(new FontFace(std::move(impl), cellHeight, ascent, file->family));
}

FontFace::FontFace(std::unique_ptr<Impl> impl, int32_t cellHeight, int32_t ascent, std::u16string family)
    : impl_(std::move(impl)), cellHeight_(cellHeight), ascent_(ascent), family_(std::move(family)) {}

FontFace::~FontFace() = default;

int32_t FontFace::AdvanceWidth(uint32_t codePoint) { return Render(codePoint).advance; }

const GlyphMask& FontFace::Glyph(uint32_t codePoint) { return Render(codePoint).mask; }

const FontFace::Rendered& FontFace::Render(uint32_t codePoint) {
  if (auto found = cache_.find(codePoint); found != cache_.end()) return found->second;
  if (cache_.size() >= kCachedGlyphs) cache_.clear();
  Rendered& rendered = cache_[codePoint];
  FT_Face face = impl_->shared->face;
  if (FT_Activate_Size(impl_->size) != 0 || FT_Load_Char(face, codePoint, FT_LOAD_TARGET_MONO) != 0) return rendered;
  FT_GlyphSlot slot = face->glyph;
  rendered.advance = RoundedPixels(slot->advance.x);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return rendered;
  if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
    return rendered;
  rendered.mask.left = slot->bitmap_left;
  rendered.mask.top = ascent_ - slot->bitmap_top;
  CopyMask(slot->bitmap, &rendered.mask);
  return rendered;
}

}  // namespace platform
