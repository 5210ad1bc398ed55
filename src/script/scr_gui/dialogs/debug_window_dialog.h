#pragma once
// Dialog 117, the debug window of the running scenario: a variable's value shown and changed, a
// jump to a label, the page's pictures and sounds; and its two lists (dialog 118), of the live
// variables and of the scenes recorded for the replay.
#include <cstdint>

enum DebugWindowControl : int32_t {
  kVariableNameEdit = 1063,
  kVariableValueEdit = 1064,
  kShowVariableButton = 1065,
  kChangeVariableButton = 1066,
  kLabelEdit = 1067,
  kJumpButton = 1068,
  kChrInfo = 1069,
  kGrpInfo = 1070,
  kWavInfo = 1071,
  kS1Info = 1072,
  kS2Info = 1073,
  kVariableListButton = 1074,
  kChlInfo = 1075,
  kSceneFlagsButton = 1076,
  kLineInfo = 1077,
};

enum ListDialogControl : int32_t { kListDialogList = 1071 };

// Nothing while no scenario runs. A jump sets the group's debug jump, which its next statement takes.
void DebugWindowDialog();
