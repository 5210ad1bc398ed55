#pragma once
// Reads the system element of "config.xml" once at start-up into the game's globals: the hero's
// default names, the title menu's position, the number of ending pictures, the title and album
// music, and the x positions of the character pictures by letter. What is missing or does not
// read leaves its global as it was.
void ReadGameConfig();
