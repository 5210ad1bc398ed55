/*
 * Checks how a command line becomes option globals and a program folder. Each case parses one line
 * from preset values and compares the outcome as a whole, so an option that changes a neighbour's
 * value is noticed too.
 */
#include "main/options.h"

#include <gtest/gtest.h>

#include "main/settings.h"

namespace {

struct Flags {
  int selectDriver, forceArchives, noMmx, debugLevel, soundOn, fullScreen;
  bool operator==(const Flags&) const = default;
};

// The presets differ from what parsing should leave: full screen starts at 1 so that -w shows, and
// the debug level at 5 so that a line without -d must bring it back to 0.
Flags Parse(std::u16string_view line) {
  g_settings = Settings{};
  g_settings.FullScreen = 1;
  g_selectDriver = g_forceArchives = g_noMmx = 0;
  g_debugLevel = 5;
  ParseCommandLine(line);
  return {g_selectDriver, g_forceArchives, g_noMmx, g_debugLevel, g_settings.soundOn, g_settings.FullScreen};
}

TEST(Options, EachOptionAndItsCase) {
  const std::pair<std::u16string, Flags> cases[] = {
      {u"", {0, 0, 0, 0, 1, 1}},
      {u"-w", {0, 0, 0, 0, 1, 0}},
      {u"-W -S", {0, 0, 0, 0, 0, 0}},
      {u"-a -m", {0, 1, 1, 0, 1, 1}},
      {u"-d", {0, 0, 0, 1, 1, 1}},
      {u"-D2", {0, 0, 0, 2, 1, 1}},
      {u"-dx", {0, 0, 0, 1, 1, 1}},
      {u"-q -", {0, 0, 0, 0, 1, 1}},
      {u"--SELDRIVER", {1, 0, 0, 0, 1, 1}},
      {u"--seldriver", {1, 0, 0, 0, 1, 1}},
      {u"--SELDRIVERX", {0, 0, 0, 0, 1, 1}},
      {u"-salad", {0, 0, 0, 0, 0, 1}},  // only the letter after the dash counts
  };
  for (const auto& [line, flags] : cases) EXPECT_EQ(Parse(line), flags) << testing::PrintToString(line.size());
}

TEST(Options, TheFirstPlainArgumentNamesTheProgramFolderWhole) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"-w \"/opt/game dir/kovani\" /other/x", u"/opt/game dir/kovani/"},
      {u"/opt/game/ -w", u"/opt/game/"},
      {u"-a ../data", u"../data/"},
      {u"C:\\Games\\ -w D:\\later", u"C:\\Games\\"},
      {u"\"\" -w game", u"game/"},  // an empty argument names nothing
      {u"-w -s", u"(kept)"},
  };
  for (const auto& [line, folder] : cases) {
    // The marker shows whether the folder was written at all; a line of options alone leaves it.
    // Otherwise a slash is added unless the path already ends in one or in a backslash.
    // ParseCommandLine has to reach the same folder as FindProgramFolder.
    g_programFolder = u"(kept)";
    FindProgramFolder(line);
    EXPECT_EQ(g_programFolder, folder) << testing::PrintToString(line.size());
    g_programFolder = u"(kept)";
    Parse(line);
    EXPECT_EQ(g_programFolder, folder) << testing::PrintToString(line.size());
  }
}

}  // namespace
