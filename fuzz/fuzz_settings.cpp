// The settings file read, written back and read again: every value the file can hold as it is
// reads back the same (the on/off settings as 0 or 1), the lines the writer does not own stay as
// they were, and writing what was just read back changes nothing in the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_file.h"
#include "main/settings.h"
#include "main/speed_tables.h"
#include "platform/format.h"

namespace {

struct Read {
  Settings settings;
  int32_t refreshRate, soundFreq, soundPriority;
  std::u16string commandLine;
};

Read ReadFile(const fuzz::InputFile& file) {
  g_settings = Settings{};
  Read read{};
  ReadSettings(file.Path(), read.commandLine);
  read.settings = g_settings;
  read.refreshRate = g_refreshRate;
  read.soundFreq = g_soundFreq;
  read.soundPriority = g_soundPriority;
  return read;
}

// Writes the settings as the program ends after a start-up with them.
std::optional<std::vector<uint8_t>> WriteFile(const fuzz::InputFile& file, const Read& read) {
  g_settings = read.settings;
  g_settings.windowed = g_settings.FullScreen ? 0 : 1;
  g_refreshRate = read.refreshRate;
  g_soundFreq = read.soundFreq;
  g_soundPriority = read.soundPriority;
  SetTextSpeedIndex(g_settings.MessageWait);
  SetAutoWaitIndex(g_settings.MessageSkip);
  if (!WriteSettings(file.Path())) __builtin_trap();
  return platform::ReadFileBytes(file.Path());
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

// A name that comes back as it was: not empty (an empty value reads as the default), and with no
// blank at either end to be trimmed.
bool NameHoldsAsItIs(const char16_t* name) {
  const std::u16string_view text(name);
  return !text.empty() && !IsBlank(text.front()) && !IsBlank(text.back());
}

std::u16string Describe(const Read& r, bool withFont) {
  const Settings& s = r.settings;
  return platform::Format(u"%d %d %d %d %d,%d,%d,%d [%s] %d %d %d %d %d %d %d %d %d %d %d %d %d %d {%s}",
                          s.FullScreen, s.DisplaySpeed, s.TextSkip1, s.TextSkip2, s.BaseColor[0], s.BaseColor[1],
                          s.BaseColor[2], s.BaseColor[3], withFont ? s.FontName : u"", s.EnableVoice, s.EnableBgm,
                          s.EnableSe, s.MainVolume, s.BgmVolume, s.VoiceVolume, s.SeVolume, s.SkipFrame,
                          r.refreshRate, r.soundFreq, r.soundPriority, s.StreamSize, s.MessageWait, s.MessageSkip,
                          r.commandLine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::InputFile file("kovani.ini");
  if (!file.Write(data, size)) return 0;
  Read first = ReadFile(file);
  const std::optional<std::vector<uint8_t>> written = WriteFile(file, first);
  const Read second = ReadFile(file);

  const bool fontHolds = NameHoldsAsItIs(first.settings.FontName);
  for (uint8_t* flag : {&first.settings.DisplaySpeed, &first.settings.TextSkip1, &first.settings.TextSkip2})
    *flag = *flag != 0;
  if (Describe(first, fontHolds) != Describe(second, fontHolds)) __builtin_trap();
  if (fontHolds && WriteFile(file, second) != written) __builtin_trap();
  return 0;
}
