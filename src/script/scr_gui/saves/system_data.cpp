// "save00.dat": the state that outlives every save, built in memory for writing and applied when
// read.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lib/byte_order.h"
#include "lib/utf16.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/saves/save_paths.h"
#include "script/scr_gui/saves/save_reader.h"
#include "script/scr_gui/script_group_app.h"

namespace {

constexpr size_t kHeroNameBytes = kHeroNameUnits * 2;
static_assert(kSystemGivenNameOffset == kSystemFamilyNameOffset + kHeroNameBytes &&
              kSystemReadBitsOffset == kSystemGivenNameOffset + kHeroNameBytes &&
              kSystemBlockBytes == kSystemReadBitsOffset + kReadPageBytes);

// The name up to its terminator, at most 63 units, never ending in half a surrogate pair.
size_t HeroNameLength(const char16_t* units) {
  size_t length = 0;
  while (length < kHeroNameUnits - 1 && units[length] != 0) ++length;
  if (length == kHeroNameUnits - 1 && units[length] != 0 && IsHighSurrogate(units[length - 1])) --length;
  return length;
}

void StoreHeroName(uint8_t* out, const char16_t* name) {
  const size_t length = HeroNameLength(name);
  for (size_t i = 0; i < length; ++i) StoreU16(out + 2 * i, name[i]);
}

void LoadHeroName(const uint8_t* bytes, char16_t* name) {
  char16_t units[kHeroNameUnits];
  for (size_t i = 0; i < kHeroNameUnits; ++i) units[i] = LoadU16(bytes + 2 * i);
  const size_t length = HeroNameLength(units);
  std::fill_n(name, kHeroNameUnits, char16_t{0});
  std::copy_n(units, length, name);
}

void AppendNames(std::vector<uint8_t>& file, const std::vector<std::u16string>& names) {
  for (const std::u16string& name : names) {
    char field[kSystemNameMaxBytes + 1];
    const size_t length = platform::Utf16ToCp932Field(name, field, sizeof field);
    // An empty name would end the list early.
    if (length == 0) continue;
    file.insert(file.end(), field, field + length + 1);
  }
  file.push_back(0);
}

std::vector<std::u16string> ReadNames(SaveFileReader& reader) {
  std::vector<std::u16string> names;
  for (const std::string& name : reader.TextList(kSystemNameMaxBytes)) names.push_back(platform::Cp932ToUtf16(name));
  return names;
}

// The file's bytes: the 2308-byte block (g_lastSaveSlot, the two hero names, the read-page bits),
// then the group's scene names and g_seenCgList, each name cut at 31 bytes, each list ended by an
// empty name.
std::vector<uint8_t> BuildSystemData(const ScriptStateGroup_App& group) {
  std::vector<uint8_t> file(kSystemBlockBytes, 0);
  StoreU32(file.data() + kSystemLastSlotOffset, static_cast<uint32_t>(g_lastSaveSlot));
  StoreHeroName(file.data() + kSystemFamilyNameOffset, g_heroFamilyName);
  StoreHeroName(file.data() + kSystemGivenNameOffset, g_heroGivenName);
  std::copy(std::begin(g_readPageBits), std::end(g_readPageBits), file.begin() + kSystemReadBitsOffset);
  AppendNames(file, group.sceneNames);
  AppendNames(file, g_seenCgList ? *g_seenCgList : std::vector<std::u16string>{});
  return file;
}

// Takes each field of the block that the file holds whole (a last slot outside -1 to 98 reads as
// -1, a hero name keeps at most 63 units), then appends the names of the two lists (to
// g_seenCgList only while it exists).
void ApplySystemData(std::span<const uint8_t> file, ScriptStateGroup_App& group) {
  const auto holds = [&](size_t end) { return file.size() >= end; };
  if (holds(kSystemLastSlotOffset + 4)) {
    const int32_t slot = static_cast<int32_t>(LoadU32(file.data() + kSystemLastSlotOffset));
    g_lastSaveSlot = slot >= 0 && slot < kSlotCount ? slot : -1;
  }
  if (holds(kSystemGivenNameOffset)) LoadHeroName(file.data() + kSystemFamilyNameOffset, g_heroFamilyName);
  if (holds(kSystemReadBitsOffset)) LoadHeroName(file.data() + kSystemGivenNameOffset, g_heroGivenName);
  if (!holds(kSystemBlockBytes)) return;
  std::copy_n(file.data() + kSystemReadBitsOffset, kReadPageBytes, g_readPageBits);
  SaveFileReader reader(file, kSystemBlockBytes);
  for (std::u16string& name : ReadNames(reader)) group.sceneNames.push_back(std::move(name));
  std::vector<std::u16string> seen = ReadNames(reader);
  if (g_seenCgList) std::move(seen.begin(), seen.end(), std::back_inserter(*g_seenCgList));
}

}  // namespace

bool WriteSystemData(const ScriptStateGroup_App& group) {
  const std::vector<uint8_t> file = BuildSystemData(group);
  return platform::WriteFileBytes(SystemDataPath(), file.data(), file.size(), platform::FileFlush::kToDisk);
}

void ReadSystemData(ScriptStateGroup_App& group) {
  const std::u16string path = SystemDataPath();
  const std::optional<std::vector<uint8_t>> file = platform::ReadFileBytesUpTo(path, kSaveFileMaxBytes);
  if (file) {
    ApplySystemData(*file, group);
  } else if (!platform::PathExists(path)) {
    WriteSystemData(group);
  }
}
