/*
 * Loads the settings file into g_settings and a few globals, and writes it back. ReadSettings goes
 * through Reader, which puts defaults in place of missing or empty values and offers range checks
 * for numbers, so later code can use some of them as table indices. WriteSettings stores the same
 * keys except Options, which ReadSettings appends to the command line for the option parser.
 */
#include "main/settings.h"

#include <algorithm>
#include <optional>

#include "lib/text_util.h"
#include "main/speed_tables.h"
#include "platform/format.h"
#include "platform/profile.h"

Settings g_settings;
int32_t g_refreshRate = 0;
int32_t g_soundFreq = 0;
int32_t g_soundPriority = 0;

namespace {

// Keeps a view of the path, so the string behind it must outlive the reader.
class Reader {
 public:
  explicit Reader(std::u16string_view path) : path_(path) {}

  std::u16string Text(std::u16string_view key, std::u16string_view fallback) const {
    std::u16string value = platform::ReadProfileString(kSettingsSection, key, fallback, path_);
    // A key that is present but empty counts as missing.
    return value.empty() ? std::u16string(fallback) : value;
  }
  int32_t Number(std::u16string_view key, std::u16string_view fallback) const { return WcsToLong(Text(key, fallback)); }
  // A negative value reads as negativeValue.
  int32_t NonNegative(std::u16string_view key, std::u16string_view fallback, int32_t negativeValue) const {
    const int32_t value = Number(key, fallback);
    return value < 0 ? negativeValue : value;
  }
  uint8_t Byte(std::u16string_view key, std::u16string_view fallback) const {
    // Keeps the low eight bits: 100 stays 100, 300 becomes 44, and a negative value reads as 0.
    return static_cast<uint8_t>(NonNegative(key, fallback, 0));
  }
  // A value outside [0, count) reads as fallbackValue.
  int32_t Index(std::u16string_view key, std::u16string_view fallback, int32_t count, int32_t fallbackValue) const {
    const int32_t value = Number(key, fallback);
    return value >= 0 && value < count ? value : fallbackValue;
  }

 private:
  std::u16string_view path_;
};

// "%d,%d,%d,%d" as swscanf reads it; components that are missing keep those of the default.
void ParseBaseColor(std::u16string_view text, uint8_t color[4]) {
  static constexpr uint8_t kDefault[4] = {64, 64, 240, 160};
  // The default goes in first and is overwritten from the left: "10,20" gives 10, 20, 240, 160.
  std::copy(std::begin(kDefault), std::end(kDefault), color);
  size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    const std::optional<int32_t> value = ReadDecimal(text, pos);
    if (!value) return;
    color[i] = static_cast<uint8_t>(*value);
    if (i < 3 && (pos >= text.size() || text[pos++] != u',')) return;
  }
}

// Any non-zero value is saved as 1, so a DisplaySpeed of 3 comes back as 1.
std::u16string Flag(int32_t value) { return value != 0 ? u"1" : u"0"; }
std::u16string Decimal(int32_t value) { return platform::Format(u"%d", value); }

}  // namespace

void ReadSettings(std::u16string_view iniPath, std::u16string& commandLine) {
  const Reader r(iniPath);
  Settings& s = g_settings;
  // Full screen needs exactly "1"; the default "2" and anything else mean a window.
  s.FullScreen = r.Text(u"FullScreen", u"2") == u"1" ? 1 : 0;
  s.DisplaySpeed = static_cast<uint8_t>(r.Number(u"DisplaySpeed", u"0"));
  s.TextSkip1 = static_cast<uint8_t>(r.Number(u"TextSkip1", u"1"));
  s.TextSkip2 = static_cast<uint8_t>(r.Number(u"TextSkip2", u"1"));
  ParseBaseColor(r.Text(u"BaseColor", u"64,64,240,160"), s.BaseColor);
  const std::u16string font = r.Text(u"FontName", u"ＭＳ 明朝");
  // One place is kept for the terminator; a longer name is cut.
  const size_t fontLength = std::min<size_t>(font.size(), std::size(s.FontName) - 1);
  std::copy_n(font.begin(), fontLength, s.FontName);
  s.FontName[fontLength] = u'\0';
  s.EnableVoice = r.Byte(u"EnableVoice", u"1");
  s.EnableBgm = r.Byte(u"EnableBgm", u"1");
  s.EnableSe = r.Byte(u"EnableSe", u"1");
  s.MainVolume = r.Byte(u"MainVolume", u"50");
  s.BgmVolume = r.Byte(u"BgmVolume", u"50");
  s.VoiceVolume = r.Byte(u"VoiceVolume", u"50");
  s.SeVolume = r.Byte(u"SeVolume", u"50");
  // 0 is kept, as it means automatic; a negative value becomes 1, the normal speed.
  s.SkipFrame = r.NonNegative(u"SkipFrame", u"1", 1);
  g_refreshRate = r.NonNegative(u"RefreshRate", u"0", 0);
  g_soundFreq = r.NonNegative(u"SoundFreq", u"0", 0);
  g_soundPriority = r.NonNegative(u"SoundPriority", u"0", 0);
  const int32_t streamSize = r.Number(u"StreamSize", u"4");
  // A size out of range becomes the default 4 and is not moved to the nearest limit.
  s.StreamSize = streamSize >= 1 && streamSize <= kMaxStreamSize ? streamSize : 4;
  s.MessageWait = r.Index(u"MessageWait", u"2", kTextSpeedCount, 2);
  // MessageSkip later picks an entry of kAutoSpeedItems, so an unchecked value could read outside
  // that table.
  s.MessageSkip = r.Index(u"MessageSkip", u"3", kAutoWaitCount, 3);
  const std::u16string options = platform::ReadProfileString(kSettingsSection, u"Options", u"", iniPath);
  // Options come after the arguments already present. As ParseCommandLine takes the first folder
  // it meets, one among those arguments wins over one in Options. The space keeps the two parts
  // separate.
  if (!options.empty()) commandLine += u" " + options;
}

bool WriteSettings(std::u16string_view iniPath) {
  const Settings& s = g_settings;
  // FullScreen comes from windowed, which ShutDown copies from the display, and the message speeds
  // come from the indices in use, not from the values read at the start.
  const std::pair<std::u16string_view, std::u16string> entries[] = {
      {u"FullScreen", Flag(s.windowed == 0)},
      {u"DisplaySpeed", Flag(s.DisplaySpeed)},
      {u"TextSkip1", Flag(s.TextSkip1)},
      {u"TextSkip2", Flag(s.TextSkip2)},
      {u"BaseColor", platform::Format(u"%d,%d,%d,%d", s.BaseColor[0], s.BaseColor[1], s.BaseColor[2], s.BaseColor[3])},
      {u"FontName", platform::Format(u"%s", s.FontName)},
      {u"EnableVoice", Decimal(s.EnableVoice)},
      {u"EnableBgm", Decimal(s.EnableBgm)},
      {u"EnableSe", Decimal(s.EnableSe)},
      {u"MainVolume", Decimal(s.MainVolume)},
      {u"BgmVolume", Decimal(s.BgmVolume)},
      {u"VoiceVolume", Decimal(s.VoiceVolume)},
      {u"SeVolume", Decimal(s.SeVolume)},
      {u"SkipFrame", Decimal(s.SkipFrame)},
      {u"RefreshRate", Decimal(g_refreshRate)},
      {u"SoundFreq", Decimal(g_soundFreq)},
      {u"SoundPriority", Decimal(g_soundPriority)},
      {u"StreamSize", Decimal(s.StreamSize)},
      {u"MessageWait", Decimal(GetTextSpeedIndex())},
      {u"MessageSkip", Decimal(GetAutoWaitIndex())},
  };
  bool ok = true;
  // The write stands to the left of && ok, so one failed key does not keep the rest from being
  // written.
  for (const auto& [key, value] : entries) ok = platform::WriteProfileString(kSettingsSection, key, value, iniPath) && ok;
  return ok;
}
