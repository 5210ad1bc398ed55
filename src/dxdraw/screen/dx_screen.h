#pragma once
// The group under which the redrawn scene hangs. Once per rendered frame it collects the
// rectangles that changed, clears them in its back buffer, draws the tree clipped to them and
// copies them to the window; the skip counter leaves out frames between renders.
#include <cstdint>
#include <memory>

#include "dxdraw/screen/dirty_rect_list.h"
#include "dxdraw/screen/dx_draw_view.h"
#include "dxdraw/dxsurface/dx_surface.h"
#include "platform/window_handle.h"

namespace DxDraw {

class DxSprite;

constexpr int32_t kDirtyRectCapacity = 500;

class DxScreenSurface : public DxDrawGroup {
 public:
  // With a pointer picture, a pointer sprite of it (never attached) and no system cursor;
  // without one (as the game makes it), the system cursor.
  DxScreenSurface(DxSurface* pointerPicture, const SpriteCell* pointerCell);
  ~DxScreenSurface() override;

  // Gives the back buffer its pixels and holds its device context for the buffer's life.
  virtual void CreateBackBuffer(int32_t width, int32_t height);
  // A new surface holding the current picture, owned by the caller.
  virtual DxSurface* CopyScreen();
  intptr_t OnMessage(uint32_t message, ViewParam p1, ViewParam p2) override;

  // Collects, clears, draws and (with toWindow) copies every dirty rectangle; a NULL context
  // draws into the back buffer. Nothing without a back buffer.
  void Render(platform::WindowHandle window, DrawContext* context, bool toWindow);

  DxSurface* m_pointerPicture;
  DxSprite* m_pointerSprite = nullptr;
  std::unique_ptr<DirtyRectList> m_dirtyList;
  int32_t m_listMode = 0;
  int32_t m_skipReload = 0;  // frames left out after each rendered one
  int32_t m_skipCounter = 0;
  DxSurface* m_backBuffer = nullptr;
  RECT m_backRect{0, 0, 0, 0};
};

class DxScreenSurface32 : public DxScreenSurface {
 public:
  using DxScreenSurface::DxScreenSurface;

  void CreateBackBuffer(int32_t width, int32_t height) override;
  // Renders when the skip counter is 0, then counts it down or reloads it.
  void Draw(DrawContext* context) override;
};

}  // namespace DxDraw
