#pragma once
// The command-line options; the Options value of the settings file is appended before they are read.
#include <cstdint>
#include <string>
#include <string_view>

extern std::u16string g_commandLine;
extern std::u16string g_programFolder;
extern int32_t g_selectDriver;
extern int32_t g_forceArchives;
extern int32_t g_noMmx;
extern int32_t g_debugLevel;

// The first argument that does not begin with '-' names the program folder: g_programFolder
// becomes that folder with a trailing separator. Without one g_programFolder is left as it is.
void FindProgramFolder(std::u16string_view commandLine);

// Reads the options into the settings and the flags above; an option overrides the settings file.
void ParseCommandLine(std::u16string_view commandLine);
