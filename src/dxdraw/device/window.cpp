/*
 * Gives the platform's frame windows named classes and message procedures in the Win32 manner.
 * Register stores a class under its name; TWindow::Create looks it up, attaches it to a new window
 * as a property and sends WM_CREATE. StaticWindowProc then attaches the object as a second
 * property, through which later messages find their TWindow. A class must therefore be registered
 * before a window of it is created.
 */
#include "dxdraw/device/window.h"

#include <map>

namespace {

constexpr std::u16string_view kObjectProperty = u"CPP_CLASS";
constexpr std::u16string_view kClassProperty = u"WindowClass";

// Built on first use, so it doesn't depend on the order of static initialisation. Map elements
// keep their address when others are added, which the class pointers stored on windows rely on.
std::map<std::u16string, WindowClass, std::less<>>& Classes() {
  static std::map<std::u16string, WindowClass, std::less<>> classes;
  return classes;
}

const WindowClass* ClassOf(platform::WindowHandle window) {
  return static_cast<const WindowClass*>(platform::GetWindowProp(window, kClassProperty));
}

intptr_t SendToWindow(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const WindowClass* windowClass = ClassOf(window);
  if (!windowClass || !windowClass->procedure) return platform::DefaultWindowProc(window, message, wParam, lParam);
  return windowClass->procedure(window, message, wParam, lParam);
}

}  // namespace

void WindowClass::Init(std::u16string_view name) {
  procedure = &TWindow::StaticWindowProc;
  background = 0xFFFFFF;
  cursor = platform::ArrowCursor();
  className = std::u16string(name);
}

// Stores a copy, so later changes to this object have no effect on the registered class. A name
// already taken gives false and keeps the first registration.
bool WindowClass::Register() const { return Classes().emplace(className, *this).second; }

TWindow::~TWindow() {
  // By now any derived part of the object is gone, so its WindowProc override doesn't see the
  // messages sent from here.
  if (!m_destroyed && m_hwnd && platform::IsFrameWindow(m_hwnd)) DestroyWindow(m_hwnd);
}

intptr_t TWindow::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return platform::DefaultWindowProc(m_hwnd, message, wParam, lParam);
}

bool TWindow::Create(std::u16string_view className, std::u16string_view title, const RECT& clientRect) {
  const auto found = Classes().find(className);
  if (found == Classes().end()) return false;
  const WindowClass& windowClass = found->second;
  platform::WindowHandle window = platform::CreateFrameWindow(
      title, {clientRect.left, clientRect.top, clientRect.right, clientRect.bottom});
  if (!window) return false;
  // This must precede WM_CREATE, since SendToWindow finds the procedure through this property.
  platform::SetWindowProp(window, kClassProperty, const_cast<WindowClass*>(&windowClass));
  platform::FillWindow(window, windowClass.background);
  platform::SetClientCursor(window, windowClass.cursor);
  // params lives on this stack frame and the message is handled before SendToWindow returns, so a
  // handler must not keep the pointer.
  CreateParams params{this};
  SendToWindow(window, platform::WM_CREATE, 0, reinterpret_cast<intptr_t>(&params));
  m_hwnd = window;
  return true;
}

intptr_t TWindow::StaticWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
  if (message == platform::WM_CREATE) {
    const auto* params = reinterpret_cast<const CreateParams*>(lParam);
    auto* object = static_cast<TWindow*>(params->createParams);
    // The handle and the property are set before OnCreate, so code called from there can already
    // use the window and receive its messages.
    object->m_hwnd = window;
    platform::SetWindowProp(window, kObjectProperty, object);
    object->OnCreate(params);
    return object->WindowProc(message, wParam, lParam);
  }
  auto* object = static_cast<TWindow*>(platform::GetWindowProp(window, kObjectProperty));
  // object was fetched first, so it still gets this last message, while any later one falls to the
  // default procedure.
  if (message == platform::WM_NCDESTROY) platform::RemoveWindowProp(window, kObjectProperty);
  if (!object) return platform::DefaultWindowProc(window, message, wParam, lParam);
  if (message == platform::WM_DESTROY) object->m_destroyed = 1;
  return object->WindowProc(message, wParam, lParam);
}

intptr_t DispatchWindowMessage(const platform::WindowMessage& message) {
  // A message may name a window that has since been destroyed; it is dropped with a result of 0.
  if (!platform::IsFrameWindow(message.window)) return 0;
  return SendToWindow(message.window, message.message, message.wParam, message.lParam);
}

void DestroyWindow(platform::WindowHandle window) {
  if (!platform::IsFrameWindow(window)) return;
  // Both messages go out while the window and its properties still exist, because StaticWindowProc
  // needs them to reach the object.
  SendToWindow(window, platform::WM_DESTROY, 0, 0);
  SendToWindow(window, platform::WM_NCDESTROY, 0, 0);
  platform::DestroyFrameWindow(window);
}
