#include "main/options.h"

#include "lib/ascii_case.h"
#include "lib/cmd_line_args.h"
#include "lib/path_util.h"
#include "main/settings.h"

std::u16string g_commandLine;
std::u16string g_programFolder;
int32_t g_selectDriver = 0;
int32_t g_forceArchives = 0;
int32_t g_noMmx = 0;
int32_t g_debugLevel = 0;

namespace {

std::u16string FolderOf(std::u16string_view path) {
  const PathParts parts = SplitPath(path);
  return parts.drive + parts.directory;
}

void ApplyOption(std::u16string_view option) {
  if (option.size() < 2) return;
  switch (ToUpperAscii(option[1])) {
    case u'-':
      if (EqualsIgnoringAsciiCase(option.substr(2), u"SELDRIVER")) g_selectDriver = 1;
      break;
    case u'A': g_forceArchives = 1; break;
    case u'D': g_debugLevel = option.size() > 2 && option[2] == u'2' ? 2 : 1; break;
    case u'M': g_noMmx = 1; break;
    case u'S': g_settings.soundOn = 0; break;
    case u'W': g_settings.FullScreen = 0; break;
    default: break;
  }
}

}  // namespace

void FindProgramFolder(std::u16string_view commandLine) {
  CmdLineArgs args(commandLine);
  while (const char16_t* token = args.Next()) {
    if (token[0] != u'-') {
      g_programFolder = FolderOf(token);
      return;
    }
  }
}

void ParseCommandLine(std::u16string_view commandLine) {
  g_debugLevel = 0;
  bool folderSeen = false;
  CmdLineArgs args(commandLine);
  while (const char16_t* token = args.Next()) {
    if (token[0] == u'-') {
      ApplyOption(token);
    } else if (!folderSeen) {
      g_programFolder = FolderOf(token);
      folderSeen = true;
    }
  }
}
