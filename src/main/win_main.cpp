#include <exception>
#include <memory>

#include "dxdraw/view/matrix_stack.h"
#include "lib/debug.h"
#include "lib/exception.h"
#include "main/frame_step.h"
#include "main/options.h"
#include "main/shell_globals.h"
#include "main/shell_util.h"
#include "main/startup.h"
#include "main/win_app.h"
#include "platform/application.h"
#include "platform/debug_output.h"
#include "platform/format.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/utf8.h"
#include "script/script_exception.h"

namespace {

constexpr std::u16string_view kLockFileName = u"kovani.lock";

void ShowErrorBox(const ExceptionHandle& error) {
  if (error.type == ExceptionHandle::kTypeQuiet) return;
  platform::ShowMessageBox(nullptr,
                           platform::Format(u"Type: %d\r\nSource: %s\r\nLine: %d\r\nPtr: %p\r\nMessage: %s", error.type,
                                            error.Source(), error.line, error.ptr, error.Message()),
                           u"Vellbrook Exception Error", platform::MB_OK);
}

// What is not the error object is shown as one of type 0 from here.
ExceptionHandle AsErrorObject(std::u16string_view message) {
  ExceptionHandle error(u"main", __LINE__);
  ExceptionHandle formatted;
  return error.Format(formatted, 0, 0, u"%s", message);
}

// Reports what left the program's run, after the window is gone; the exit code is 1.
int32_t ReportEscaped(std::exception_ptr escaped) {
  try {
    std::rethrow_exception(escaped);
  } catch (const ExceptionHandle& error) {
    ShowErrorBox(error);
  } catch (const DirectoryError& error) {
    platform::ShowMessageBox(nullptr, platform::Format(u"Error: 無効なディレクトリ名です。(%s)", error.path), u"エラー",
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
  } catch (const ScriptException& e) {
    // Every control-flow code has its catcher below; one that gets here is a fault of the game.
    DebugPrintf(u"ScriptException %d reached the program's top\n", e.code);
  } catch (const std::exception& e) {
    ShowErrorBox(AsErrorObject(platform::Utf8ToUtf16(e.what())));
  } catch (...) {
    ShowErrorBox(AsErrorObject(u"unknown exception"));
  }
  return 1;
}

}  // namespace

int WinMain(int argc, char** argv) {
  platform::InstanceLock instanceLock;
  int32_t result = 0;
  std::unique_ptr<WinApp> app;
  try {
    if (!platform::HasWindowSystem()) {
      platform::WriteDebugOutput(u"No display to show the game on: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset\n");
      return 1;
    }
    g_commandLine = CommandLineFromArguments(argc, argv);
    FindFolders(g_commandLine);
    // Only one program runs on a data folder; a second one leaves before it reads anything.
    if (!instanceLock.Acquire(g_dataFolder + std::u16string(kLockFileName))) return 0;
    platform::EnsureGuiApplication();
    g_matrixStack.Alloc(kMatrixStackDepth);
    EnableFramePacing(true);
    app = std::make_unique<WinApp>();
    result = app->Run();
    app.reset();
  } catch (...) {
    const std::exception_ptr escaped = std::current_exception();
    app.reset();
    result = ReportEscaped(escaped);
  }
  EnableFramePacing(false);
  g_matrixStack.Free();
  return result;
}
