#pragma once
// Dialog 113, the system settings: window or full screen, the picture effects' speed, the message
// window's colour with its preview, the message font, and where skipping stops.
#include <cstdint>

enum SystemSettingsControl : int32_t {
  kWindowRadio = 1028,
  kFullScreenRadio = 1029,
  kNormalSpeedRadio = 1030,
  kFastSpeedRadio = 1031,
  kRedTrackbar = 1032,  // then green, blue and the alpha
  kGreenTrackbar = 1033,
  kBlueTrackbar = 1034,
  kAlphaTrackbar = 1035,
  kDefaultColourButton = 1036,
  kFontList = 1037,
  kStopAtUnreadCheck = 1043,
  kStopAtChoiceCheck = 1044,
  kColourPreview = 1045,
};

// Runs the dialog on a copy of the settings; at OK switches the screen mode through the window's
// own command, marks what the waiting page must follow, recolours the message window and keeps
// the copy.
void SystemSettingsDialog();
