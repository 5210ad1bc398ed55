#pragma once
#include <cstdint>

// 1 while the screen draws no pointer of its own: the frame window then shows the system cursor.
extern int32_t g_useSystemCursor;
