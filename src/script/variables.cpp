/*
 * Keeps the script's named integers in a multimap keyed by name hash, and copies the live table
 * into a snapshot on request. Lookups narrow by the hash of the upper-cased name, then compare
 * type and name, so writing, registering and reading a variable all agree on what counts as the
 * same name.
 */
#include "script/variables.h"

#include <bit>

#include "script/ascii_text.h"

namespace TextScript {

VariableMap g_variableTable;
VariableMap g_variableSnapshot;

uint32_t HashName(std::u16string_view upperName) {
  uint32_t hash = 0;
  for (const char16_t unit : upperName) {
    for (const uint8_t byte : {static_cast<uint8_t>(unit & 0xFF), static_cast<uint8_t>(unit >> 8)}) {
      // An ASCII character has a zero high byte, so hashing stops right after the first one: "AB"
      // and "AC" both hash to 0x41 * 0x12345678. Equal hashes are therefore common, and
      // FindVariable has to compare the names.
      if (byte == 0) return hash;
      hash = std::rotl(hash, 1) + byte * 0x12345678u;
    }
  }
  return hash;
}

VariableRecord* FindVariable(VariableMap& table, int32_t type, std::u16string_view name) {
  const auto [from, to] = table.equal_range(HashName(UpperAscii(name)));
  for (auto it = from; it != to; ++it) {
    VariableRecord* record = it->second.get();
    if (record->type == type && EqualsIgnoringAsciiCase(record->name, name)) return record;
  }
  return nullptr;
}

VariableRecord* SetVariable(VariableMap& table, std::u16string_view name, int32_t value) {
  VariableRecord* record = FindVariable(table, VariableRecord::kTypeInteger, name);
  if (!record) {
    auto created = std::make_unique<VariableRecord>();
    created->hash = HashName(UpperAscii(name));
    created->name = name;
    // The pointer is taken before ownership moves into the table; it stays good until the record
    // is removed.
    record = created.get();
    // A multimap inserts after the records that already have the key.
    table.emplace(record->hash, std::move(created));
  }
  record->value = value;
  return record;
}

int32_t RegisterVariable(std::u16string_view name, int32_t value) {
  // GetNumericValue reads a word with a leading digit as a literal, so a variable of such a name
  // could never be read through it.
  if (name.empty() || IsAsciiDigit(name.front())) return 0;
  if (!FindVariable(g_variableTable, VariableRecord::kTypeInteger, name)) SetVariable(g_variableTable, name, value);
  return 0;
}

int32_t ParseDecimal(std::u16string_view text) {
  uint32_t value = 0;
  // Unsigned arithmetic lets long input wrap instead of overflowing. Other characters count too:
  // "1A" gives 1 * 10 + 17 = 27.
  for (const char16_t c : text) value = value * 10u + static_cast<uint32_t>(c - u'0');
  return static_cast<int32_t>(value);
}

int32_t GetNumericValue(std::u16string_view word, int32_t fallback) {
  if (!word.empty() && IsAsciiDigit(word.front())) return ParseDecimal(word);
  const VariableRecord* record = FindVariable(g_variableTable, VariableRecord::kTypeInteger, word);
  return record ? record->value : fallback;
}

std::unique_ptr<VariableRecord> CopyVariableRecord(const VariableRecord& record) {
  return std::make_unique<VariableRecord>(record);
}

void ClearVariableMap(VariableMap& table) { table.clear(); }

void ClearVariableSnapshot() { ClearVariableMap(g_variableSnapshot); }

void SnapshotVariables() {
  ClearVariableSnapshot();
  // Copied in table order, so each copy goes to the back.
  for (const auto& [hash, record] : g_variableTable)
    g_variableSnapshot.emplace_hint(g_variableSnapshot.end(), hash, CopyVariableRecord(*record));
}

}  // namespace TextScript
