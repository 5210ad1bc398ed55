/*
 * Runs the game from opening its archives to the end of the last scenario. RunGame opens the data,
 * prepares sounds, image, fonts, volume and saved records, shows the logo and then runs scenarios
 * until one returns 0. GameResources gives the shared globals back when RunGame is left, by return
 * or by exception. Menu commands are greyed and enabled around these stages.
 */
#include <string>

#include "archive/archive.h"
#include "dxdraw/dxsurface/dx_surface32.h"
#include "lib/exception.h"
#include "main/main_menu.h"
#include "main/menu_state.h"
#include "main/options.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "main/shell_hooks.h"
#include "main/shell_util.h"
#include "main/startup.h"
#include "platform/debug_output.h"
#include "platform/font_catalog.h"
#include "platform/full_path.h"
#include "sound/sound_device.h"
#include "sound/volume.h"

namespace {

constexpr std::u16string_view kHereRoot = u"./";
constexpr std::u16string_view kDataRoot = u"../data/";
constexpr std::u16string_view kMainScript = u"_start.txt";

// Greyed before every scenario run: the game layer enables them where they make sense.
constexpr uint32_t kRunCommands[] = {kCmdTitle, kCmdSave, kCmdLoad, kCmdVariables, kCmdStepBack};
// Greyed while the brand logo shows.
constexpr uint32_t kSettingsCommands[] = {kCmdSoundSettings, kCmdSystemSettings, kCmdHeroName};

template <size_t N>
void EnableCommands(const uint32_t (&commands)[N], bool enabled) {
  for (uint32_t command : commands) EnableMenuCommand(command, enabled);
}

void ReleaseArchive(IArchive*& archive) {
  if (archive) archive->Release();
  archive = nullptr;
}

// What the game holds between its start and its end, given back on every way out.
class GameResources {
 public:
  GameResources() = default;
  GameResources(const GameResources&) = delete;
  GameResources& operator=(const GameResources&) = delete;
  // May run after a failed OpenArchives, so the archives and the image can be null. Channels are
  // stopped before the sound archive is released.
  ~GameResources() {
    g_fontNames.clear();
    if (g_systemImage) g_systemImage->Release();
    g_systemImage = nullptr;
    CallShellHook(GetShellHooks().clearGameVariables);
    CallShellHook(GetShellHooks().clearGameVariableSnapshot);
    StopAllChannels();
    ReleaseArchive(g_systemArchive);
    ReleaseArchive(g_scriptArchive);
    ReleaseArchive(g_soundArchive);
  }
};

void OpenArchives() {
  g_dataRoot = FileExists(std::u16string(kHereRoot) + u"system.saf") ? kHereRoot : kDataRoot;
  g_systemArchive = OpenSafArchive(g_dataRoot + u"system.saf");
  // A loose script/data/_start.txt selects folders for both scripts and sound, unless the A switch
  // forces the archives; system.saf is used in both cases.
  if (FileExists(g_dataRoot + u"script/data/_start.txt") && !g_forceArchives) {
    g_scriptArchive = OpenDirArchive(g_dataRoot + u"script/data");
    g_soundArchive = OpenDirArchive(g_dataRoot + u"script/sound");
  } else {
    g_scriptArchive = OpenSafArchive(g_dataRoot + u"script.saf");
    g_soundArchive = OpenSafArchive(g_dataRoot + u"sound.saf");
  }
  if (g_systemArchive && g_scriptArchive && g_soundArchive) return;
  // The player sees nothing; whoever looks at the output learns where the data was looked for.
  std::u16string tried = platform::FullPathName(kHereRoot);
  if (g_dataRoot == kDataRoot) tried += u" " + platform::FullPathName(kDataRoot);
  platform::WriteDebugOutput(u"No game data (system.saf, script.saf, sound.saf) in: " + tried + u"\n");
  // The quiet type makes ReportGameError print nothing.
  ThrowException(u"main", __LINE__, ExceptionHandle::kTypeQuiet, 0, u"データがありません。");
}

}  // namespace

void RunGame() {
  const ShellHooks& hooks = GetShellHooks();
  // Declared before OpenArchives, so that a throw there still releases the archives already
  // opened.
  GameResources resources;
  OpenArchives();
  PreloadSystemSounds();
  if (hooks.loadScriptImage) g_systemImage = hooks.loadScriptImage(g_systemArchive, u"SYSTEM", false);
  g_fontNames = platform::ListFixedPitchJapaneseFaces();
  // Multiplied before dividing, as the integer division would otherwise lose the fraction: 50
  // percent gives 50 * 255 / 100 = 127.
  SetMasterVolume(VolumeToAttenuation(g_settings.MainVolume * 255 / 100));
  MakeDirectories(g_dataFolder + u"save/");
  CallShellHook(hooks.resetSaveRecords);
  CallShellHook(hooks.readGameConfig);

  EnableCommands(kRunCommands, false);
  EnableCommands(kSettingsCommands, false);
  CallShellHook(hooks.showBrandLogo);
  EnableCommands(kSettingsCommands, true);

  int32_t result = 0;
  // The first run receives 0 and each later one the result of the run before. The run commands are
  // greyed again on each pass because the last scenario may have enabled them. Without a
  // runScenario hook the loop ends after one pass.
  do {
    EnableCommands(kRunCommands, false);
    result = hooks.runScenario ? hooks.runScenario(kMainScript, result) : 0;
    StopAllChannels();
  } while (result != 0);
}
