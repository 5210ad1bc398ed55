#pragma once
// The program's start and end: WinMain with the single-instance lock and the top handler, the
// folders (the rest of the application's run is WinApp::Run), the display, sound and input
// around the game, and the game itself (data, interface picture, logo and the scenario runs).
#include <cstdint>
#include <string>
#include <string_view>

class WinApp;

// The program. Returns the exit code: 0, or 1 after an error reached it, a directory that could
// not be made, or a missing response file.
int WinMain(int argc, char** argv);

// The arguments after the program's own name as one command line whose tokens read back as them.
std::u16string CommandLineFromArguments(int argc, char** argv);

// g_programFolder (the executable's, unless an argument names one), g_dataFolder (made here) and
// g_iniPath from the command line.
void FindFolders(std::u16string_view commandLine);

// 0 after the game ran, 1 after a display, sound or input start-up failure. An error object of
// the game ends up on the debugger output; anything else leaves after the shutdown.
int32_t RunDisplayAndGame(WinApp& app);

// The game: data, interface picture, configuration, logo and the scenario runs; what it cannot
// handle leaves after its clean-up.
void RunGame();
