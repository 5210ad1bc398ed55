#pragma once
// The player's settings: read from "kovani.ini" at start-up, changed by the menu and the dialogs,
// written back at the end.
#include <cstdint>
#include <string>
#include <string_view>

struct Settings {
  int32_t soundOn = 1;
  int32_t MessageWait = 2;
  int32_t MessageSkip = 3;
  int32_t StreamSize = 4;
  int32_t windowed = 1;
  int32_t width = 800;
  int32_t height = 600;
  int32_t SkipFrame = 1;
  uint8_t FullScreen = 0;
  uint8_t DisplaySpeed = 0;
  uint8_t TextSkip1 = 1;
  uint8_t TextSkip2 = 1;
  uint8_t BaseColor[4] = {0, 0, 128, 128};  // red, green, blue, alpha
  char16_t FontName[32] = u"ＭＳ 明朝";
  uint8_t EnableVoice = 1;
  uint8_t EnableBgm = 1;
  uint8_t EnableSe = 1;
  uint8_t MainVolume = 100;
  uint8_t BgmVolume = 100;
  uint8_t VoiceVolume = 100;
  uint8_t SeVolume = 100;
};

extern Settings g_settings;
extern int32_t g_refreshRate;
extern int32_t g_soundFreq;
extern int32_t g_soundPriority;

// Largest StreamSize that is taken as read: eight seconds a block keeps every ring size in range.
constexpr int32_t kMaxStreamSize = 64;

constexpr std::u16string_view kSettingsSection = u"kovani";

// Reads every key into g_settings and the globals beside it; a non-empty Options value is appended
// to commandLine after a blank.
void ReadSettings(std::u16string_view iniPath, std::u16string& commandLine);
// Writes every key but Options back. False when the file could not be written.
bool WriteSettings(std::u16string_view iniPath);
