#pragma once
// Connects the shell and the script engine to the game layer above them.

// Installs the shell's hooks, the script engine's frame hooks and the game's assertion box.
void InstallGameHooks();
