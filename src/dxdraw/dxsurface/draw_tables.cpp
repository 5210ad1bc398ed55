/*
 * Detects the processor first, then builds the 16-bit blend tables.
 */
#include "dxdraw/dxsurface/draw_tables.h"

#include "dxdraw/kernels/blend16_tables.h"
#include "dxdraw/kernels/cpu_features.h"

void InitDrawTables() {
  DxDraw::DetectCpu();
  DxDraw::BuildBlendTables();
}
