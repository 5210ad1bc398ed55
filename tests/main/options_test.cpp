#include "main/options.h"

#include <gtest/gtest.h>

#include "main/settings.h"

namespace {

struct Flags {
  int selectDriver, forceArchives, noMmx, debugLevel, soundOn, fullScreen;
  bool operator==(const Flags&) const = default;
};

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

TEST(Options, TheFirstPlainArgumentNamesTheProgramFolder) {
  g_programFolder.clear();
  FindProgramFolder(u"-w \"/opt/game dir/kovani\" /other/x");
  EXPECT_EQ(g_programFolder, u"/opt/game dir/");
  Parse(u"C:\\Games\\kovani.exe -w D:\\later\\y.exe");
  EXPECT_EQ(g_programFolder, u"C:\\Games\\");
}

}  // namespace
