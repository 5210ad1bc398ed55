#pragma once
// "save00.dat" in memory: the state that outlives every save, built for writing and applied when
// read.
#include <cstdint>
#include <span>
#include <vector>

class ScriptStateGroup_App;

// The file's bytes: the 2308-byte block (g_lastSaveSlot, the two hero names, the read-page bits),
// then the group's scene names and g_seenCgList, each name cut at 31 bytes, each list ended by an
// empty name.
std::vector<uint8_t> BuildSystemData(const ScriptStateGroup_App& group);
// Takes each field of the block that the file holds whole (a last slot outside -1 to 98 reads as
// -1, a hero name keeps at most 63 units), then appends the names of the two lists (to
// g_seenCgList only while it exists).
void ApplySystemData(std::span<const uint8_t> file, ScriptStateGroup_App& group);
