#pragma once
// The manual: four pages "title/rm_base1" to "title/rm_base4" turned by its previous and next
// buttons, which wrap round, until its close button or the right button. It opens from the title
// and from the menu over the game.
void ManualScreen();
