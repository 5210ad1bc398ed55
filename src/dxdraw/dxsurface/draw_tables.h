#pragma once
// The start-up of the drawing layer.

// Runs the processor test, which sets the vector flags, and builds the 16-bit blend tables; once,
// before any blit.
void InitDrawTables();
