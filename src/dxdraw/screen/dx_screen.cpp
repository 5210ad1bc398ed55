/*
 * Redraws the changed parts of the scene into a back buffer and copies them to a window. Draw of
 * the 32-bit screen asks the skip counter whether this frame is rendered; Render then collects
 * rectangles from the tree and repaints them one by one. CreateBackBuffer has to run first,
 * because Render returns at once without a buffer. Draw commits the changes and clears the list,
 * Render does neither, so a paint between frames loses nothing.
 */
#include "dxdraw/screen/dx_screen.h"

#include "dxdraw/device/display.h"
#include "dxdraw/view/draw_context.h"
#include "dxdraw/screen/dx_sprite.h"
#include "platform/rect.h"
#include "dxdraw/device/system_cursor.h"
#include "platform/frame_window.h"

namespace DxDraw {

DxScreenSurface::DxScreenSurface(DxSurface* pointerPicture, const SpriteCell* pointerCell)
    : m_pointerPicture(pointerPicture), m_dirtyList(std::make_unique<DirtyRectList>(kDirtyRectCapacity)) {
  if (pointerPicture) m_pointerSprite = new DxSprite(pointerPicture, pointerCell, BlendFlagSourceAlpha);
  g_useSystemCursor = pointerPicture ? 0 : 1;
  // Inside a constructor the virtual call stops at this class's OnMessage, never at an override
  // further down.
  OnMessage(VM_INVALIDATE, kRedrawMoved, 0);
}

DxScreenSurface::~DxScreenSurface() {
  if (m_backBuffer) {
    m_backBuffer->ReleaseDC();
    m_backBuffer->Release();
  }
  if (m_pointerSprite) m_pointerSprite->Destroy();
}

void DxScreenSurface::CreateBackBuffer(int32_t width, int32_t height) {
  if (!m_backBuffer) return;
  m_backBuffer->Create(width, height);
  m_backBuffer->GetDC();
  m_backRect = {0, 0, width, height};
}

DxSurface* DxScreenSurface::CopyScreen() { return m_backBuffer ? m_backBuffer->Clone(2, nullptr) : nullptr; }

intptr_t DxScreenSurface::OnMessage(uint32_t message, ViewParam p1, ViewParam p2) {
  switch (message) {
    case VM_ADD_DIRTY:
      m_dirtyList->Add(*reinterpret_cast<const RECT*>(p1));
      return 1;
    case VM_PAINT:
      // Drawn outside the frame's walk, and not committed: the next render still sees every change.
      if (m_dirtyList) {
        m_dirtyList->Add(*reinterpret_cast<const RECT*>(p1));
        Render(reinterpret_cast<platform::WindowHandle>(p2), nullptr, true);
      }
      return 1;
    default:
      return DxDrawGroup::OnMessage(message, p1, p2);
  }
}

void DxScreenSurface::Render(platform::WindowHandle window, DrawContext* context, bool toWindow) {
  if (!m_backBuffer) return;
  DrawContext own{};
  if (!context) {
    own.target = m_backBuffer;
    own.hdc = window;
    context = &own;
  }
  // Has to come before the loop, which walks the rectangles added here together with those that
  // came by VM_ADD_DIRTY.
  OnMessage(VM_COLLECT_DIRTY, reinterpret_cast<ViewParam>(this), reinterpret_cast<ViewParam>(m_dirtyList.get()));
  m_backBuffer->GetDC();
  for (int32_t i = 0; i < m_dirtyList->count; ++i) {
    RECT& r = m_dirtyList->rects[i];
    // The list entry itself is cut to the buffer, so PixelPtr is asked only for pixels inside it.
    // In a 640 x 480 buffer {600, 400, 700, 500} becomes {600, 400, 640, 480}.
    r = IntersectRects(r, m_backRect);
    if (IsRectEmpty(r)) continue;
    context->clip = r;
    // Under a picture copied over all of it, the cleared pixels would never be seen.
    if (DrawGroup::CoverOf(*context) != DrawCover::kWhole) m_backBuffer->Fill(&r, 0, 0);
    DrawGroup::Draw(context);
    if (toWindow)
      platform::CopyToWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             m_backBuffer->PixelPtr(r.left, r.top), m_backBuffer->GetSignedStride());
  }
  m_backBuffer->ReleaseDC();
}

void DxScreenSurface32::CreateBackBuffer(int32_t width, int32_t height) {
  if (!m_backBuffer) m_backBuffer = CreateSurface(32);
  DxScreenSurface::CreateBackBuffer(width, height);
}

void DxScreenSurface32::Draw(DrawContext* context) {
  // With m_skipReload at 2 the calls 1, 4 and 7 render: each rendered call sets the counter to 2
  // and the next two count it down to 0.
  if (m_skipCounter == 0) {
    // Render writes the clip into the block it is given, so it gets a copy and the caller's block
    // stays as it was.
    DrawContext own = *context;
    own.target = m_backBuffer;
    Render(context->hdc, &own, !context->display || context->display->present);
    // Only after Render: a sprite answers this by clearing its source's dirty rectangle, which the
    // collect step still had to read.
    OnMessage(VM_COMMIT_DIRTY, 0, 0);
    m_dirtyList->Clear(m_listMode);
  }
  if (m_skipCounter != 0)
    --m_skipCounter;
  else
    m_skipCounter = m_skipReload;
}

}  // namespace DxDraw
