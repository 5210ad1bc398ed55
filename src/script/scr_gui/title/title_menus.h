#pragma once
// The title's picture "title/title" holds the background and the cells of the three title menus:
// the title's six buttons, its settings menu and its extras menu, one column of cells each, in
// a column of 248 x 40 buttons at the position of "config.xml".
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "script/scr_gui/title/menu_loop.h"

namespace DxDraw {
class DxSprite;
class DxSurface;
}

enum TitleMenuColumn : int32_t {
  kTitleColumn = 0,
  kSettingsColumn = 256,
  kExtrasColumn = 512,
};

// The buttons of the rows (0 to 5) of the column, in that order; row r stands 48 r below the
// menu's first button.
std::vector<MenuButton> MakeTitleButtons(DxDraw::DxSurface* picture, TitleMenuColumn column,
                                         std::initializer_list<int32_t> rows, uint32_t blendFlags);

// The settings menu: the system and sound settings and the hero's names, until back.
void TitleConfigMenu(DxDraw::DxSurface* picture);
// The extras menu: the CG album and the scene replay, until back. Their screens hide the menu and
// the title's background while they run.
void ExtrasMenu(DxDraw::DxSurface* picture, DxDraw::DxSprite* background);
