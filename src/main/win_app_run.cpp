/*
 * Builds the command line, finds the folders and runs the main window from its creation to the
 * saving of the settings. WinMain calls CommandLineFromArguments, FindFolders and Run in that
 * order, because each uses globals filled by the step before. Run reads the settings before it
 * parses the options, so option text from the settings file is parsed along with the arguments,
 * and the window takes its size from the settings.
 */
#include "dxdraw/device/window.h"
#include "lib/exception.h"
#include "main/main_menu.h"
#include "main/options.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "main/shell_util.h"
#include "main/startup.h"
#include "main/win_app.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/full_path.h"
#include "platform/screens.h"
#include "platform/utf8.h"

namespace {

constexpr std::u16string_view kClassName = u"KOVANI";
constexpr std::u16string_view kTitle = u"Vellbrook";

// True for text with a space or tab anywhere in it, not just for text made of blanks.
bool IsBlankOrEmpty(std::u16string_view text) {
  return text.empty() || text.find_first_of(u" \t") != std::u16string_view::npos;
}

// One argument as command-line text: runs with blanks in double quotes, each double quote as \".
void AppendArgument(std::u16string& line, std::u16string_view argument) {
  if (!line.empty()) line += u' ';
  if (argument.empty()) {
    // Without a pair of quotes an empty argument would vanish between two blanks.
    line += u"\"\"";
    return;
  }
  // Walks from one double quote to the next. The argument a b"c becomes "a b"\"c: the first run
  // has a blank and is quoted, the quote is escaped outside that pair, and c is added bare.
  for (size_t start = 0;;) {
    const size_t quote = argument.find(u'"', start);
    const std::u16string_view run = argument.substr(start, quote == std::u16string_view::npos ? quote : quote - start);
    if (IsBlankOrEmpty(run) && !run.empty())
      line += u"\"" + std::u16string(run) + u"\"";
    else
      line += run;
    if (quote == std::u16string_view::npos) return;
    line += u"\\\"";
    start = quote + 1;
  }
}

// The client area's place: its centre on the desktop's centre.
RECT CentredClientRect(int32_t width, int32_t height) {
  const RECT desktop = platform::DesktopRect();
  // On a 1920 x 1080 desktop that starts at 0, 0, a client area of 800 x 600 gets x = 960 - 400 =
  // 560 and y = 540 - 300 = 240.
  const int32_t x = desktop.left + (desktop.right - desktop.left) / 2 - width / 2;
  const int32_t y = desktop.top + (desktop.bottom - desktop.top) / 2 - height / 2;
  return {x, y, x + width, y + height};
}

}  // namespace

std::u16string CommandLineFromArguments(int argc, char** argv) {
  std::u16string line;
  for (int i = 1; i < argc; ++i) AppendArgument(line, platform::Utf8ToUtf16(argv[i]));
  return line;
}

void FindFolders(std::u16string_view commandLine) {
  g_programFolder = platform::ExecutableFolder();
  FindProgramFolder(commandLine);
  const std::u16string userData = platform::UserDataFolder();
  // The program folder is entered later: a data folder under it must not depend on where we were.
  g_dataFolder = userData.empty() ? platform::FullPathName(g_programFolder) : userData + u"/";
  // A failure throws out of FindFolders before g_iniPath is set.
  MakeDirectories(g_dataFolder);
  g_iniPath = g_dataFolder + u"kovani.ini";
}

int32_t WinApp::Run() {
  ReadSettings(g_iniPath, g_commandLine);
  ParseCommandLine(g_commandLine);

  WindowClass windowClass;
  windowClass.Init(kClassName);
  windowClass.background = 0;  // black
  windowClass.Register();
  if (!Create(kClassName, kTitle, CentredClientRect(g_settings.width, g_settings.height)))
    ThrowException(u"main", __LINE__, 0, 0, u"The window could not be made.");
  m_cursor = platform::ArrowCursor();
  LoadMainMenu(m_hwnd, g_debugLevel != 0);
  m_menu = platform::GetWindowMenuBar(m_hwnd);
  platform::ShowFrameWindow(m_hwnd);
  g_hWnd = g_hdcWindow = m_hwnd;

  // Relative paths count from the program folder from here on, so this comes before the game looks
  // for its archives.
  platform::SetCurrentDirectory(g_programFolder);
  RunDisplayAndGame(*this);
  WriteSettings(g_iniPath);
  return 0;
}
