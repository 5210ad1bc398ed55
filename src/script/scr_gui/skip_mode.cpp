/*
 * Defines the skip state shared across the program, initially off.
 */
#include "script/scr_gui/skip_mode.h"

int32_t g_skipMode = 0;
