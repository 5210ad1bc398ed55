#pragma once
// What every picture fuzzer shares: the libraries' boxes and messages are answered and dropped,
// and a decoded DIB must always be one the surfaces can take.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dxdraw/files/dib.h"
#include "dxdraw/dxsurface/dx_surface.h"
#include "platform/debug_output.h"
#include "platform/message_box.h"

namespace fuzz {

inline void DropLibraryReports() {
  static platform::DebugOutputCapture* const capture = [] {
    platform::SetMessageBoxPolicy([](const platform::MessageBoxRecord&) { return platform::IDOK; });
    return new platform::DebugOutputCapture;
  }();
  capture->Clear();
  platform::ClearMessageBoxLog();
}

struct SurfaceReleaser {
  void operator()(DxDraw::DxSurface* s) const { s->Release(); }
};
using SurfacePtr = std::unique_ptr<DxDraw::DxSurface, SurfaceReleaser>;

// Loads the DIB into surfaces of both depths; a reader's DIB that they refuse is a fault.
inline void LoadIntoSurfaces(const std::vector<uint8_t>& dib, bool mustLoad) {
  for (int bits : {16, 32}) {
    SurfacePtr surface(DxDraw::CreateSurface(bits));
    if (!surface->LoadFromImage(dib.data(), dib.size()) && mustLoad) __builtin_trap();
  }
}

}  // namespace fuzz
