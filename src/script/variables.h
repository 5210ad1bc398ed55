#pragma once
// Script variables: named 32-bit integers in a live table and in the snapshot taken at every page
// end, which is what a save stores. Both tables order their records by ascending name hash, then
// by creation among equal hashes. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "script/script_pools.h"

namespace TextScript {

struct VariableRecord : PoolAllocated<VariableRecord> {
  static constexpr int32_t kTypeInteger = 0;
  static constexpr int32_t kTypeText = 1;

  int32_t type = kTypeInteger;
  uint32_t hash = 0;    // HashName of the upper-cased name
  std::u16string name;  // as first given
  int32_t value = 0;    // integer records
  std::u16string text;  // text records
};

using VariableMap = std::multimap<uint32_t, std::unique_ptr<VariableRecord>>;

extern VariableMap g_variableTable;
extern VariableMap g_variableSnapshot;

// Over the bytes of the UTF-16 text as it lies in memory, low byte first, up to the first zero byte.
uint32_t HashName(std::u16string_view upperName);

// The first record of that type whose name matches without regard to ASCII case; NULL when none.
VariableRecord* FindVariable(VariableMap& table, int32_t type, std::u16string_view name);
// Sets the integer variable, creating it after the records of its hash when it is new.
VariableRecord* SetVariable(VariableMap& table, std::u16string_view name, int32_t value);
// The compiler's registration: creates the integer variable in the live table unless the name is
// empty, begins with a digit or is known already. Returns 0.
int32_t RegisterVariable(std::u16string_view name, int32_t value);

// A word's value: a decimal literal when it begins with a digit, else the live integer variable of
// that name, else fallback.
int32_t GetNumericValue(std::u16string_view word, int32_t fallback);
// Every character counts as a digit (value x 10 + character - '0', in 32 bits); 0 for "".
int32_t ParseDecimal(std::u16string_view text);

std::unique_ptr<VariableRecord> CopyVariableRecord(const VariableRecord& record);
void ClearVariableMap(VariableMap& table);
void ClearVariableSnapshot();
// Replaces the snapshot with a copy of the live table.
void SnapshotVariables();

}  // namespace TextScript
