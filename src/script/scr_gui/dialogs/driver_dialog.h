#pragma once
// Dialog 102, the choice of the display driver that --SELDRIVER asks for at start-up.
#include <cstdint>

#include "dxdraw/device/display.h"

enum DriverDialogControl : int32_t { kDriverList = 1000 };

// The chosen entry's index, or -1 (cancelled: the display takes the first). The display's chooser.
int32_t SelectDriver(const DxDriverList* list);
