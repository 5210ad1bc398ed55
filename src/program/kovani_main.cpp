/*
 * Installs the game's hooks, then hands control to the shell's WinMain.
 */
#include "main/startup.h"
#include "program/game_hooks.h"

int main(int argc, char** argv) {
  InstallGameHooks();
  return WinMain(argc, argv);
}
