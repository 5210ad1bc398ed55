#pragma once
// Where the save files lie in the data folder g_dataFolder.
#include <cstdint>
#include <string>

// 1 to 99.
bool IsSlotNumber(int32_t slot);
// "<data folder>save", the folder of the slot files.
std::u16string SaveFolderPath();
// "<data folder>save/quick.dat", where a quick save is written before it joins the ring.
std::u16string QuickSavePath();
// "<data folder>save00.dat".
std::u16string SystemDataPath();
