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

// The drive and directory (with its trailing separator) of the first argument that does not begin
// with '-' become g_programFolder.
void FindProgramFolder(std::u16string_view commandLine);

// Reads the options into the settings and the flags above; an option overrides the settings file.
void ParseCommandLine(std::u16string_view commandLine);
