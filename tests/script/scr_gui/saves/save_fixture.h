#pragma once
// The save tests' fixture: a data folder of its own with its "save" folder, the game state that
// saves read and write reset before each test and put back after it, and byte helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/byte_order.h"
#include "main/shell_globals.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/utf8.h"
#include "script/script_group.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/variables.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

namespace save_test {

using testing_support::Bytes;

inline Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline Bytes Sjis(std::u16string_view text) { return B(platform::Utf16ToCp932(text)); }
inline Bytes U32(uint32_t value) {
  Bytes bytes(4);
  StoreU32(bytes.data(), value);
  return bytes;
}
inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The text with its NUL.
inline Bytes Z(std::string_view text) { return B(text) + Bytes{0}; }

// A scene record as the file holds it.
inline Bytes Record(uint8_t state, std::string_view name) {
  Bytes bytes(kStateRecordBytes, 0);
  bytes[0] = state;
  std::copy(name.begin(), name.end(), bytes.begin() + 1);
  return bytes;
}

inline Bytes PlainRecords() {
  return Record(2, "ABC1203") + Record(1, "A01") + Record(1, "M01") + Record(2, "SE05") + Record(0, "");
}

// A slot file of the given page, its header and thumbnail block zero, whose scene records and later
// sections are the bytes given.
inline Bytes SlotWith(int32_t page, const Bytes& records, const Bytes& rest) {
  Bytes file(kSlotBlockBytes, 0);
  StoreU32(file.data() + kSlotPageOffset, static_cast<uint32_t>(page));
  return file + records + rest;
}

inline void SetRecord(SaveStateRecord& record, uint8_t state, std::string_view name) {
  record = SaveStateRecord{};
  record.state = state;
  std::memcpy(record.name, name.data(), std::min(name.size(), sizeof record.name));
}

inline void ResetSaveState() {
  for (SaveStateRecord* record : kSceneRecords) *record = {};
  TextScript::g_currentPage = 0;
  TextScript::ClearVariableMap(TextScript::g_variableTable);
  TextScript::ClearVariableSnapshot();
  g_backlog.reset();
  g_seenCgList.reset();
  std::memset(g_heroFamilyName, 0, sizeof g_heroFamilyName);
  std::memset(g_heroGivenName, 0, sizeof g_heroGivenName);
  std::memset(g_readPageBits, 0, sizeof g_readPageBits);
  g_lastSaveSlot = -1;
  g_loadStartPage = -1;
  g_dataFolder.clear();
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSaveState();
    g_backlog = std::make_unique<std::deque<BacklogEntry>>();
    g_seenCgList = std::make_unique<std::vector<std::u16string>>();
    g_dataFolder = dir_.Path() + u"/";
    ASSERT_TRUE(platform::CreateDirectories(dir_.File("save")));
  }
  void TearDown() override { ResetSaveState(); }

  static std::string SlotName(int32_t slot) {
    return "save/save" + std::string(slot < 10 ? "0" : "") + std::to_string(slot) + ".dat";
  }
  Bytes ReadBytes(const std::string& name) const { return B(dir_.Read(name)); }
  void WriteBytes(const std::string& name, const Bytes& bytes) const {
    dir_.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  bool Exists(const std::string& name) const { return platform::PathExists(dir_.File(name)); }

  testing_support::TempDir dir_;
};

}  // namespace save_test
