#pragma once
// Pictures of the script archive found by their base name: ".jpg", ".tif", ".png" and ".bmp" are
// tried in that order and the first member found is loaded into a new 32-bit surface.
#include <cstdint>
#include <string>
#include <string_view>

#include "dxdraw/dxsurface/dx_surface.h"

class IArchive;

// True when the archive holds the member; its name goes to out when one is given.
bool ArchiveFindFile(IArchive* archive, std::u16string_view name, std::u16string* out);

// A new surface (one reference for the caller), or NULL when no member is found and the picture
// is optional. A missing picture that is not optional, and a member found that does not decode,
// throw the general error.
DxDraw::DxSurface* LoadScriptImage(IArchive* archive, std::u16string_view baseName, bool optional);
// The picture drawn at (x, 0) over the target honouring its alpha, as a blit of LoadScriptImage's
// surface would draw it; false when no member is found. A member that does not decode throws.
bool DrawScriptImage(IArchive* archive, std::u16string_view baseName, DxDraw::DxSurface* target, int32_t x);
