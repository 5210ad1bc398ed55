// The program's start-up and shutdown, run whole in this process against small data folders with
// stand-ins for the game: which data it opens, what the menu shows meanwhile, what it writes at
// the end, and how each way out ends.
#include "main/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "dxdraw/kernels/cpu_features.h"
#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/dxsurface/dx_surface32.h"
#include "lib/cmd_line_args.h"
#include "lib/exception.h"
#include "main/frame_step.h"
#include "main/main_menu.h"
#include "main/menu_state.h"
#include "main/options.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "main/shell_hooks.h"
#include "platform/debug_output.h"
#include "platform/message_box.h"
#include "platform/utf8.h"
#include "script/script_exception.h"
#include "sound/sound_device.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "tools/saf_writer.h"

namespace testing_support {
namespace {

// Joins an argument vector into one command line and splits it again. Blanks, tabs, quotes,
// trailing backslashes and empty arguments are the cases where a missing quote or escape would
// change the number or the text of the arguments.
TEST(CommandLine, ArgumentsReadBackAsTheyWere) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"-w", "-s"},
      {"/opt/my game/", "-d2"},
      {"say \"hi\"", "\"", ""},
      {"tab\there", "back\\slash\\", "a\\\"b"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    // The program name takes the first place as in a real argv; the expected lists show that it is
    // not among the tokens read back.
    std::vector<char*> argv{const_cast<char*>("kovani")};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    CmdLineArgs args(CommandLineFromArguments(static_cast<int>(argv.size()), argv.data()));
    std::vector<std::string> read;
    while (const char16_t* token = args.Next()) read.push_back(platform::Utf16ToUtf8(token));
    EXPECT_EQ(read, arguments);
  }
}

// What the stand-ins for the game saw.
struct GameLog {
  // The start-up steps in order. The tests compare the whole list, so a step that is missing,
  // repeated or moved fails them.
  std::vector<std::string> calls;
  std::string scriptArchive;  // the text of "_start.txt" in the script archive of the first run
  bool settingsGreyedDuringLogo = false;
  bool runCommandsGreyedBeforeRun = false;
  // Each value returned by a run is the next run's second argument, and 0 ends the game.
  std::vector<int32_t> results;  // runScenario answers these in turn, then 0
  std::vector<std::string> cleared;  // the game's tables emptied at the end
  enum class Throw { kNothing, kScriptException, kMissingSystem } thrown = Throw::kNothing;
};
// Shared by the hooks, which capture nothing, and replaced in SetUp.
GameLog g_game;

ShellHooks GameStandIns() {
  ShellHooks hooks;
  hooks.loadScriptImage = [](IArchive* archive, std::u16string_view name, bool optional) -> DxDraw::DxSurface32* {
    g_game.calls.push_back("image " + platform::Utf16ToUtf8(name) + (optional ? " optional" : ""));
    // An extra entry spoils the expected call list, so a wrong archive fails the test without a
    // check of its own.
    if (archive != g_systemArchive) g_game.calls.push_back("wrong archive");
    if (g_game.thrown == GameLog::Throw::kMissingSystem)
      ThrowException(u"test", __LINE__, 0, 0, u"missing %s", name);
    DxDraw::DxSurface* picture = DxDraw::CreateSurface(32);
    picture->Create(4, 4);
    return static_cast<DxDraw::DxSurface32*>(picture);
  };
  hooks.resetSaveRecords = [] { g_game.calls.push_back("reset save records"); };
  hooks.readGameConfig = [] { g_game.calls.push_back("config"); };
  hooks.applyVolumes = [] { g_game.calls.push_back("volumes"); };
  hooks.clearGameVariables = [] { g_game.cleared.push_back("variables"); };
  hooks.clearGameVariableSnapshot = [] { g_game.cleared.push_back("snapshot"); };
  hooks.showBrandLogo = [] {
    g_game.calls.push_back("logo");
    g_game.settingsGreyedDuringLogo = !IsMenuCommandEnabled(kCmdSoundSettings) &&
                                      !IsMenuCommandEnabled(kCmdSystemSettings) && !IsMenuCommandEnabled(kCmdHeroName);
    // Runs a frame during the logo, as a real logo would, so that window messages are handled in
    // this phase too.
    WaitFrame();
  };
  hooks.runScenario = [](std::u16string_view script, int32_t previous) {
    g_game.calls.push_back("run " + platform::Utf16ToUtf8(script) + " " + std::to_string(previous));
    // Only the first run reads the script, while the archive is open. The loaded text belongs to
    // the caller, hence the array form of unique_ptr.
    if (g_game.scriptArchive.empty()) {
      const std::unique_ptr<char[]> text(LoadArchiveText(g_scriptArchive, u"_start.txt"));
      g_game.scriptArchive = text ? text.get() : "(none)";
    }
    // Overwritten by each run, so a test sees the state at the start of the last one.
    g_game.runCommandsGreyedBeforeRun = !IsMenuCommandEnabled(kCmdTitle) && !IsMenuCommandEnabled(kCmdSave) &&
                                        !IsMenuCommandEnabled(kCmdLoad) && !IsMenuCommandEnabled(kCmdStepBack);
    if (g_game.thrown == GameLog::Throw::kScriptException) throw ScriptException{0};
    if (g_game.results.empty()) return 0;
    const int32_t result = g_game.results.front();
    g_game.results.erase(g_game.results.begin());
    return result;
  };
  return hooks;
}

// Writes an archive with a single member and makes the folders above it. ASSERT_TRUE needs a
// function returning void, and its failure ends only this helper, not the test that called it.
void WriteSaf(const TempDir& dir, const std::string& name, const std::string& member, const std::string& text) {
  std::string error;
  std::filesystem::create_directories(std::filesystem::path(dir.path() + "/" + name).parent_path());
  ASSERT_TRUE(saf_writer::WriteArchive(dir.File(name), {{platform::Utf8ToUtf16(member), {text.begin(), text.end()}}},
                                       {}, &error))
      << error;
}

// Runs the real WinMain in the test process with a temporary game and data folder. Since globals,
// the working directory and the environment belong to the whole process, each of them is put back
// after a run or a test.
class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    // With a null buffer getcwd allocates the text with malloc, so it has to be released with
    // free.
    cwd_ = std::unique_ptr<char, decltype(&::free)>(::getcwd(nullptr, 0), &::free);
    g_game = GameLog{};
    g_settings = Settings{};
    SetShellHooks(GameStandIns());
    ResetMenuState();
    platform::ClearMessageBoxLog();
  }
  // Restores the working directory before the members are destroyed, among them the temporary
  // folder that holds the game. It can run twice in a row, as the test that loops over its cases
  // calls it by hand.
  void TearDown() override {
    if (cwd_) {
      EXPECT_EQ(::chdir(cwd_.get()), 0);
    }
    SetShellHooks(ShellHooks{});
    SetMenuChangeListener(nullptr);
    ResetMenuState();
    g_settings = Settings{};
  }

  // The three archives in game/, or the system archive and the script folders.
  void MakeArchiveGame() {
    WriteSaf(dir_, "game/system.saf", "SUBMIT.WAV", "not a wave");
    WriteSaf(dir_, "game/script.saf", "_start.txt", "from the archive");
    WriteSaf(dir_, "game/sound.saf", "bgm/none.ogg", "");
  }
  void MakeFolderGame() {
    WriteSaf(dir_, "game/system.saf", "SUBMIT.WAV", "not a wave");
    dir_.Write("game/script/data/_start.txt", "from the folder");
    dir_.Write("game/script/sound/bgm/none.ogg", "");
  }

  // The program with the arguments after its name, its data folder in data/.
  int Run(std::vector<std::string> arguments) {
    // Redirects the data folder for the time of the run only, so the test neither reads nor
    // changes the user's own files.
    ScopedEnv data("XDG_DATA_HOME", (dir_.path() + "/data").c_str());
    std::vector<char*> argv{const_cast<char*>("kovani")};
    // argv points into these strings, which is why they are taken by value: they are writable and
    // live until WinMain has returned.
    for (std::string& a : arguments) argv.push_back(a.data());
    // Has to exist before the program starts. Each run replaces debugOutput_, so a test checks the
    // output of its latest run.
    platform::DebugOutputCapture capture;
    const int result = WinMain(static_cast<int>(argv.size()), argv.data());
    debugOutput_ = platform::Utf16ToUtf8(capture.Text());
    return result;
  }
  std::string Game() const { return dir_.path() + "/game"; }
  std::string DataFile(const std::string& name) const { return dir_.Read("data/tovarin/kovani_trial/" + name); }
  // MessageSkip is the last key the settings writer puts out, so finding it means that the whole
  // list was written. This only works where the test has not supplied an ini with that key.
  bool IniWritten() const { return DataFile("kovani.ini").find("MessageSkip=") != std::string::npos; }

  TempDir dir_;
  std::string debugOutput_;
  std::unique_ptr<char, decltype(&::free)> cwd_{nullptr, &::free};
};

TEST_F(StartupTest, ArchivesOrFoldersAndTheRunsUntilOneEndsTheGame) {
  struct Case {
    bool archives;
    bool folders;
    const char* option;
    const char* opened;
  };
  // With both present the folders win, and -a turns that round in favour of the archives.
  const Case cases[] = {
      {true, false, "-w", "from the archive"},
      {true, true, "-w", "from the folder"},
      {true, true, "-a", "from the archive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened + std::string(" ") + c.option);
    // Each case needs a fresh start inside one test, so the fixture's steps are repeated by hand
    // on top of the framework's own calls.
    SetUp();
    if (c.archives) MakeArchiveGame();
    if (c.folders) MakeFolderGame();
    // Leads to three runs: the first gets 0, the next two get the results 1 and 3, and the third
    // finds the list empty, answers 0 and ends the game.
    g_game.results = {1, 3};
    EXPECT_EQ(Run({c.option, Game()}), 0);
    EXPECT_EQ(g_game.scriptArchive, c.opened);
    EXPECT_EQ(g_game.calls, (std::vector<std::string>{"volumes", "image SYSTEM", "reset save records", "config", "logo",
                                                      "run _start.txt 0", "run _start.txt 1", "run _start.txt 3"}));
    EXPECT_TRUE(g_game.settingsGreyedDuringLogo);
    EXPECT_TRUE(g_game.runCommandsGreyedBeforeRun);
    // The tables are emptied once after the last run, not between runs.
    EXPECT_EQ(g_game.cleared, (std::vector<std::string>{"variables", "snapshot"}));
    EXPECT_TRUE(IsMenuCommandEnabled(kCmdHeroName));  // enabled again after the logo
    EXPECT_TRUE(IniWritten());
    EXPECT_TRUE(std::filesystem::is_directory(dir_.path() + "/data/tovarin/kovani_trial/save"));
    EXPECT_EQ(g_systemArchive, nullptr);
    EXPECT_EQ(g_scriptArchive, nullptr);
    EXPECT_EQ(g_systemImage, nullptr);
    EXPECT_EQ(g_display, nullptr);
    EXPECT_EQ(g_screen, nullptr);
    EXPECT_EQ(IsSoundEnabled(), 0);
    EXPECT_TRUE(platform::MessageBoxLog().empty());
    // Leaves the game folder as working directory before it is deleted; the next case then builds
    // its own from nothing.
    TearDown();
    std::filesystem::remove_all(Game());
  }
}

TEST_F(StartupTest, TheSettingsComeBackWithTheirChanges) {
  MakeArchiveGame();
  dir_.Write("data/tovarin/kovani_trial/kovani.ini",
             "[kovani]\r\nSkipFrame=3\r\nMessageWait=3\r\nMessageSkip=1\r\nOptions=-d\r\nMainVolume=-5\r\n");
  // No results, so the first run already answers 0 and the program goes on to write its settings.
  g_game.results = {};
  EXPECT_EQ(Run({"-w", Game()}), 0);
  EXPECT_EQ(g_debugLevel, 1);  // the Options value is read as options
  // SkipFrame 3 renders every third frame under the radio item "通常".
  EXPECT_TRUE(IsMenuCommandChecked(40004));
  EXPECT_TRUE(IsMenuCommandChecked(40017));  // text speed index 3 is "遅い"
  EXPECT_TRUE(IsMenuCommandChecked(40025));  // auto speed index 1 is "最速"
  // Shows both sides of a round trip: values in range return unchanged, MainVolume=-5 returns as
  // the 0 it was read as, FullScreen follows -w from the command line, and the Options line is
  // left alone.
  const std::string ini = DataFile("kovani.ini");
  for (const char* line : {"SkipFrame=3\r\n", "MessageWait=3\r\n", "MessageSkip=1\r\n", "MainVolume=0\r\n",
                           "FullScreen=0\r\n", "Options=-d\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line;
}

TEST_F(StartupTest, MinusMSwitchesThePixelRoutinesToTheirPlainForms) {
  MakeArchiveGame();
  ShellHooks hooks = GameStandIns();
  // Static, so that the hook can write it without a capture. It is sampled during the logo, after
  // the options have been applied.
  static bool vectorFormsInGame;
  hooks.showBrandLogo = [] { vectorFormsInGame = g_mmxEnabled; };
  SetShellHooks(hooks);
  EXPECT_EQ(Run({"-w", Game()}), 0);
  EXPECT_EQ(vectorFormsInGame, g_mmxAvailable);  // the processor test ran at start-up
  // The second run is in the same process, so this also shows that -m overrides what the first run
  // had switched on.
  EXPECT_EQ(Run({"-m", Game()}), 0);
  EXPECT_FALSE(vectorFormsInGame);
}

TEST_F(StartupTest, MissingDataEndsQuietlyAndNamesWhereItLooked) {
  // The file exists, so the search stops at this folder, and the message then names only this one.
  // Once the file is removed, the search goes on and the message lists both places.
  dir_.Write("game/system.saf", "");  // not an archive
  WriteSaf(dir_, "game/script.saf", "_start.txt", "x");
  EXPECT_EQ(Run({"-w", Game()}), 0);
  // The volumes are set before the data is opened; nothing after that step may run without the
  // data.
  EXPECT_EQ(g_game.calls, std::vector<std::string>{"volumes"});
  EXPECT_TRUE(platform::MessageBoxLog().empty());
  const std::string here = Game() + "/./";
  EXPECT_NE(debugOutput_.find("No game data (system.saf, script.saf, sound.saf) in: " + here + "\n"),
            std::string::npos)
      << debugOutput_;
  // Missing data still counts as a normal end, so the exit code is 0 and the settings are written.
  EXPECT_TRUE(IniWritten());
  std::filesystem::remove(Game() + "/system.saf");
  EXPECT_EQ(Run({"-w", Game()}), 0);  // no system archive here: both roots were tried
  EXPECT_NE(debugOutput_.find(here + " " + Game() + "/../data/\n"), std::string::npos) << debugOutput_;
}

TEST_F(StartupTest, AGameErrorGoesToTheDebuggerOutputAndTheProgramEndsNormally) {
  MakeArchiveGame();
  g_game.thrown = GameLog::Throw::kMissingSystem;
  EXPECT_EQ(Run({"-w", Game()}), 0);
  EXPECT_NE(debugOutput_.find("Exception Error:\n    Type: 0\n  Source: test\n"), std::string::npos) << debugOutput_;
  EXPECT_NE(debugOutput_.find(" Message: missing SYSTEM\n"), std::string::npos);
  EXPECT_EQ(g_game.cleared, (std::vector<std::string>{"variables", "snapshot"})) << "the clean-up ran all the same";
  EXPECT_TRUE(platform::MessageBoxLog().empty());
  EXPECT_TRUE(IniWritten());
}

TEST_F(StartupTest, WhatTheShellCannotHandleEndsWithCodeOneAfterTheShutdown) {
  MakeArchiveGame();
  // A ScriptException is no ExceptionHandle, so the handling that turns a game error into a normal
  // end does not take it. It travels to the top, where it becomes code 1, but the display, sound
  // and archives must be closed on the way.
  g_game.thrown = GameLog::Throw::kScriptException;
  EXPECT_EQ(Run({"-w", Game()}), 1);
  EXPECT_NE(debugOutput_.find("ScriptException 0 reached the program's top"), std::string::npos) << debugOutput_;
  EXPECT_FALSE(IniWritten());  // an error that leaves the run writes no settings
  EXPECT_EQ(g_display, nullptr);
  EXPECT_EQ(IsSoundEnabled(), 0);
  EXPECT_EQ(g_systemArchive, nullptr);
}

TEST_F(StartupTest, AnErrorOutsideTheGameEndsWithTheErrorBoxAndCodeOne) {
  MakeArchiveGame();
  for (const int32_t type : {0, ExceptionHandle::kTypeQuiet}) {
    // Static for the hook, which captures nothing and reads the type only when it is called; the
    // assignment below sets it anew in each round.
    static int32_t thrownType;
    thrownType = type;
    ShellHooks hooks = GameStandIns();
    // This hook runs before the game's own part begins, so its error ends in the box and code 1.
    // The same kind of error thrown from the image loader ends with code 0.
    hooks.applyVolumes = [] { ThrowException(u"test", 77, thrownType, 0x1234, u"no volume"); };
    SetShellHooks(hooks);
    platform::ClearMessageBoxLog();
    EXPECT_EQ(Run({"-w", Game()}), 1);
    // A quiet error leaves out the box only; the exit code, the shutdown and the unwritten
    // settings are the same for both types.
    if (type == ExceptionHandle::kTypeQuiet) {
      EXPECT_TRUE(platform::MessageBoxLog().empty());
    } else {
      ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
      EXPECT_EQ(platform::MessageBoxLog()[0].caption, u"Vellbrook Exception Error");
      // The pointer value is shown in hexadecimal with 16 digits, padded with zeros: 0x1234 gives
      // 0000000000001234.
      EXPECT_EQ(platform::MessageBoxLog()[0].text,
                u"Type: 0\r\nSource: test\r\nLine: 77\r\nPtr: 0000000000001234\r\nMessage: no volume");
    }
    EXPECT_FALSE(IniWritten());
    EXPECT_EQ(g_display, nullptr);  // shut down all the same
    EXPECT_EQ(IsSoundEnabled(), 0);
  }
}

TEST_F(StartupTest, AFolderThatCannotBeMadeEndsWithItsBoxAndCodeOne) {
  MakeArchiveGame();
  // A plain file under the folder's name makes creating the folder fail, whatever rights the test
  // runs with.
  dir_.Write("data/tovarin/kovani_trial/save", "a file where the folder goes");
  EXPECT_EQ(Run({"-w", Game()}), 1);
  ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
  const platform::MessageBoxRecord box = platform::MessageBoxLog().back();
  EXPECT_EQ(box.text, u"Error: 無効なディレクトリ名です。(" + platform::Utf8ToUtf16(dir_.path()) +
                          u"/data/tovarin/kovani_trial/save/)");
  EXPECT_EQ(box.caption, u"エラー");
  EXPECT_EQ(box.style, platform::MB_OK | platform::MB_ICONEXCLAMATION);
  // The failure lies between loading the system image and resetting the save records, so the
  // latter must not appear.
  EXPECT_EQ(g_game.calls.back(), "image SYSTEM");  // the game went no further
  EXPECT_EQ(g_display, nullptr);
  EXPECT_EQ(g_systemArchive, nullptr);
  EXPECT_FALSE(IniWritten());
}

TEST_F(StartupTest, ASecondProgramOnTheSameDataLeavesAtOnce) {
  MakeArchiveGame();
  g_game.results = {};
  // The second program starts while the first shows its logo.
  ShellHooks hooks = GameStandIns();
  // Starts WinMain again inside the first one, in the same process and with the same data folder
  // still set. Its result goes into the log, as the hook itself returns nothing.
  hooks.showBrandLogo = [] {
    std::vector<char*> argv{const_cast<char*>("kovani"), const_cast<char*>("-w")};
    g_game.calls.push_back("second program " + std::to_string(WinMain(2, argv.data())));
  };
  SetShellHooks(hooks);
  EXPECT_EQ(Run({"-w", Game()}), 0);
  // The first program carries on after the second has left, so the second must not have closed or
  // reset anything the first still uses.
  EXPECT_EQ(g_game.calls.back(), "run _start.txt 0");
  EXPECT_NE(std::find(g_game.calls.begin(), g_game.calls.end(), "second program 0"), g_game.calls.end());
  // The six are volumes, image, save records, config, the second program's entry and one run; this
  // logo hook logs no entry of its own. A second start that got further would add its own
  // "volumes".
  EXPECT_EQ(g_game.calls.size(), 6u);  // the second one reached no hook
}

}  // namespace
}  // namespace testing_support
