#pragma once
// The start-up of the drawing layer.

// Runs the processor test, which sets the vector flags; once, before any blit.
void InitDrawTables();
