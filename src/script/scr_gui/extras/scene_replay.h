#pragma once
// The scene replay: pages of the scenes laid out by the sceneplay element of "config.xml". An
// entry opens once its flag is among the scenes the script recorded; choosing it plays the scene
// from the label of that name in replay mode, with the menu's back-to-title item taking the player
// back to the page.
void SceneReplay();
