/*
 * Finds a picture in an archive by trying suffixes on its base name, then decodes it by the suffix
 * that matched. LoadScriptImage hands the result out as a new surface, while DrawScriptImage puts
 * it on a target and keeps nothing. Both share FindScriptImage and LoadMember, except that a JPEG
 * to be drawn is decoded straight into the target. Absence is an ordinary result that the caller
 * may accept; a member that is found but cannot be decoded throws.
 */
#include "script/scr_gui/screen/script_image.h"

#include <memory>
#include <optional>
#include <vector>

#include "archive/archive.h"
#include "dxdraw/files/bmp_file.h"
#include "dxdraw/files/surface_loaders.h"
#include "dxdraw/files/tiff_reader.h"
#include "dxdraw/kernels/blend_params.h"
#include "lib/combase/com_ptr.h"
#include "lib/exception.h"

namespace {

constexpr char16_t kSource[] = u"script/scr_gui";
constexpr std::u16string_view kSuffixes[] = {u".jpg", u".tif", u".png", u".bmp"};

struct Member {
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
};

Member ReadMember(IArchive* archive, std::u16string_view path) {
  uint32_t size = 0;
  Member member;
  member.data.reset(LoadArchiveFile(archive, path, &size));
  // Without data the size is forced to 0, so the size test for BMP members also catches a failed
  // read.
  member.size = member.data ? size : 0;
  return member;
}

[[noreturn]] void ThrowUnreadable(std::u16string_view path) {
  ThrowException(kSource, 586, 0, 0, u"Script Error: file not found '%s'.", path);
}

[[noreturn]] void ThrowJpegError(std::u16string_view baseName) {
  ThrowException(kSource, 573, 0, 0, u"Script Error: JPEG decode error '%s'.", baseName);
}

// Owns the new surface until it returns: on failure the surface is released before the throw, as
// the caller never receives it.
DxDraw::DxSurface* FromDib(const uint8_t* dib, size_t size, std::u16string_view path) {
  DxDraw::DxSurface* surface = DxDraw::CreateSurface(32);
  if (!dib || !surface->LoadFromImage(dib, size)) {
    surface->Release();
    ThrowUnreadable(path);
  }
  return surface;
}

DxDraw::DxSurface* LoadMember(IArchive* archive, std::u16string_view path, std::u16string_view suffix,
                              std::u16string_view baseName) {
  // The PNG loader reads the archive itself, so the member is not read here first.
  if (suffix == u".png") return LoadSurfaceArchive_Dx(archive, path);
  const Member member = ReadMember(archive, path);
  if (suffix == u".jpg") {
    DxDraw::DxSurface* surface = member.data ? LoadJpegSurface(member.data.get(), member.size) : nullptr;
    if (!surface) ThrowJpegError(baseName);
    return surface;
  }
  if (suffix == u".tif") {
    // The converted bytes stay in this local while FromDib reads them; an empty result is passed
    // as null and ends in the same error as an unreadable picture.
    const std::vector<uint8_t> dib = member.data ? LoadTiffDib(member.data.get(), member.size) : std::vector<uint8_t>{};
    return FromDib(dib.empty() ? nullptr : dib.data(), dib.size(), path);
  }
  // A BMP member: the packed DIB after the file header, which must be there.
  if (member.size < DxDraw::kBmpFileHeaderSize) ThrowUnreadable(path);
  return FromDib(member.data.get() + DxDraw::kBmpFileHeaderSize, member.size - DxDraw::kBmpFileHeaderSize, path);
}

struct Found {
  std::u16string path;
  std::u16string_view suffix;
};

// The search stops at the first suffix present: with both a ".jpg" and a ".png" the ".jpg" is
// used, and a decoding failure does not go on to the next.
std::optional<Found> FindScriptImage(IArchive* archive, std::u16string_view baseName) {
  for (std::u16string_view suffix : kSuffixes) {
    std::u16string path;
    if (ArchiveFindFile(archive, std::u16string(baseName) + std::u16string(suffix), &path))
      return Found{std::move(path), suffix};
  }
  return std::nullopt;
}

}  // namespace

bool ArchiveFindFile(IArchive* archive, std::u16string_view name, std::u16string* out) {
  // A null archive counts as holding nothing, so it takes the same path as a missing picture.
  if (!archive || !archive->Exists(name)) return false;
  if (out) *out = name;
  return true;
}

DxDraw::DxSurface* LoadScriptImage(IArchive* archive, std::u16string_view baseName, bool optional) {
  if (const std::optional<Found> found = FindScriptImage(archive, baseName))
    return LoadMember(archive, found->path, found->suffix, baseName);
  if (optional) return nullptr;
  ThrowException(kSource, 629, 0, 0, u"Script Error: file not found '%s'.", baseName);
}

bool DrawScriptImage(IArchive* archive, std::u16string_view baseName, DxDraw::DxSurface* target, int32_t x) {
  const std::optional<Found> found = FindScriptImage(archive, baseName);
  if (!found) return false;
  if (found->suffix == u".jpg") {
    // Opaque: decoded where a blit would have put it, with no picture of its own in between.
    const Member member = ReadMember(archive, found->path);
    if (!member.data || !DrawJpegPicture(target, x, 0, member.data.get(), member.size)) ThrowJpegError(baseName);
    return true;
  }
  // The ComPtr takes over the loader's reference and releases the surface after the blit.
  ComPtr<DxDraw::DxSurface> picture(LoadMember(archive, found->path, found->suffix, baseName));
  BlendParams params{};
  params.flags = BlendFlagSourceAlpha;
  target->Blt(x, 0, picture.get(), nullptr, nullptr, &params);
  return true;
}
