/*
 * Turns a slot file's bytes back into SlotContents: the page and scene records come from fixed
 * offsets, then a SaveFileReader runs through the backlog and the variables. A file that ends
 * before the backlog is refused, while a list cut short keeps what was read. The running game is
 * not changed; the caller gets the result.
 */
#include <algorithm>
#include <cstring>
#include <string_view>

#include "lib/byte_order.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/saves/save_paths.h"
#include "script/scr_gui/saves/save_reader.h"
#include "script/scr_gui/saves/slot_file.h"

SaveStateRecord BoundedStateRecord(uint8_t state, const char (&name)[sizeof(SaveStateRecord::name)]) {
  SaveStateRecord record{};
  record.state = state;
  // The name may fill its array without a NUL, so the length is bounded by the array.
  const std::string_view text(name, ::strnlen(name, sizeof name));
  const size_t kept = platform::Cp932CutLength(text, kStateNameMaxBytes);
  std::copy_n(text.data(), kept, record.name);
  return record;
}

std::optional<SlotContents> ParseSlotFile(std::span<const uint8_t> file) {
  // Covers the fixed-offset reads below, since the backlog starts where the records end.
  if (file.size() < kBacklogOffset) return std::nullopt;
  SlotContents contents;
  contents.page = static_cast<int32_t>(LoadU32(file.data() + kSlotPageOffset));
  for (size_t i = 0; i < kStateRecordCount; ++i) {
    const uint8_t* bytes = file.data() + kStateRecordsOffset + i * kStateRecordBytes;
    char name[sizeof(SaveStateRecord::name)];
    std::copy_n(bytes + 1, sizeof name, name);
    contents.records[i] = BoundedStateRecord(bytes[0], name);
  }
  SaveFileReader reader(file, kBacklogOffset);
  std::vector<std::string> backlog = reader.TextList(kSlotTextMaxBytes);
  // The backlog never holds more than its capacity: the newest lines stay.
  const size_t dropped = backlog.size() > kBacklogCapacity ? backlog.size() - kBacklogCapacity : 0;
  for (size_t i = dropped; i < backlog.size(); ++i) contents.backlog.push_back(platform::Cp932ToUtf16(backlog[i]));
  for (std::optional<std::string> name = reader.Text(kSlotTextMaxBytes); name && !name->empty();
       name = reader.Text(kSlotTextMaxBytes)) {
    const std::optional<int32_t> value = reader.Int32();
    // A name without its full value ends the list; the pairs before it stay.
    if (!value) break;
    contents.variables.emplace_back(platform::Cp932ToUtf16(*name), *value);
  }
  return contents;
}

std::optional<SlotContents> ReadSlotFile(int32_t slot) {
  if (!IsSlotNumber(slot)) return std::nullopt;
  const std::optional<std::vector<uint8_t>> file = platform::ReadFileBytesUpTo(SaveSlotPath(slot), kSaveFileMaxBytes);
  if (!file) return std::nullopt;
  return ParseSlotFile(*file);
}
