#pragma once
// Every picture of the demo, by the part of the game that shows it. Each list holds one job per
// member (see catalogue.h).
#include <vector>

#include "tools/demo_builder/catalogue.h"
#include "tools/demo_builder/layout.h"

namespace demo {

// The six places by day, evening and night, the festival lanterns, the character scenes' backgrounds.
std::vector<PictureJob> SceneryPictures();
// The event pictures, each a base with its layers.
std::vector<PictureJob> EventPictures();
// Bodies and faces of the three characters, and the backlog's faces.
std::vector<PictureJob> CharacterPictures(const Layout& layout);
// "SYSTEM": the message window, its buttons and icons, the boxes, the choices, the backlog's bar.
std::vector<PictureJob> InterfacePictures();
// The logo, the title with its menus, the manual and the ending pictures.
std::vector<PictureJob> TitlePictures(const Layout& layout);
// The album's and the replay's pages and thumbnail strips, and the save thumbnails.
std::vector<PictureJob> ExtrasPictures(const Layout& layout);
// The turn screen: the map, the intro background and the place buttons.
std::vector<PictureJob> TurnPictures();

}  // namespace demo
