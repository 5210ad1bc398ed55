#pragma once
// Dialog 115, the sound settings: voice, music and effects on or off, the four volumes heard at
// once while their sliders move, and a test voice and effect.
#include <cstdint>

enum SoundSettingsControl : int32_t {
  kVoiceOnRadio = 1046,
  kVoiceOffRadio = 1047,
  kBgmOnRadio = 1048,
  kBgmOffRadio = 1049,
  kSeOnRadio = 1050,
  kSeOffRadio = 1051,
  kMasterTrackbar = 1052,  // then music, voice and effects
  kBgmTrackbar = 1053,
  kVoiceTrackbar = 1054,
  kSeTrackbar = 1055,
  kTestVoiceButton = 1056,
  kTestSeButton = 1057,
};

// Runs the dialog on a copy of the settings. OK keeps the copy, cancel the settings as they were;
// either way the channels are then heard at the levels of the settings kept, a channel whose
// switch is off silent.
void SoundSettingsDialog();
