/*
 * Picks the program folder and the switches out of a command line. FindProgramFolder takes just
 * the folder, while ParseCommandLine also applies the switches, some to the flags here and some to
 * g_settings, so settings read after it would undo those.
 */
#include "main/options.h"

#include "lib/ascii_case.h"
#include "lib/cmd_line_args.h"
#include "main/settings.h"

std::u16string g_commandLine;
std::u16string g_programFolder;
int32_t g_selectDriver = 0;
int32_t g_forceArchives = 0;
int32_t g_noMmx = 0;
int32_t g_debugLevel = 0;

namespace {

// A folder named on the command line (never empty) is taken whole, with or without its trailing separator.
std::u16string FolderOf(std::u16string_view path) {
  // C:\game becomes C:\game/, ready for a file name to be appended.
  std::u16string folder(path);
  if (folder.back() != u'/' && folder.back() != u'\\') folder += u'/';
  return folder;
}

void ApplyOption(std::u16string_view option) {
  if (option.size() < 2) return;
  // One letter decides, and what follows it is mostly ignored: -d and -debug give level 1, -d2
  // gives 2.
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
    if (token[0] != u'-' && token[0] != 0) {
      g_programFolder = FolderOf(token);
      return;
    }
  }
}

void ParseCommandLine(std::u16string_view commandLine) {
  // The level starts over here, while the other switches keep what an earlier call set.
  g_debugLevel = 0;
  bool folderSeen = false;
  CmdLineArgs args(commandLine);
  while (const char16_t* token = args.Next()) {
    if (token[0] == u'-') {
      ApplyOption(token);
    } else if (!folderSeen && token[0] != 0) {
      g_programFolder = FolderOf(token);
      folderSeen = true;
    }
  }
}
