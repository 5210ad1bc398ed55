/*
 * Builds a slot file in one byte vector: a zeroed block with fields at fixed offsets, then the
 * scene records, the backlog and the variables appended in turn. That order is the format, since
 * the parser reads the lists one after another. The comment and time are passed in; the rest comes
 * from the game's global state.
 */
#include "lib/byte_order.h"
#include "platform/cp932.h"
#include "script/script_group.h"
#include "script/scr_gui/saves/slot_file.h"
#include "script/scr_gui/saves/slot_thumbnail.h"
#include "script/variables.h"

namespace {

void StoreTime(uint8_t* out, const platform::SYSTEMTIME& time) {
  // The day of the week stands between month and day, as in SYSTEMTIME; SlotHeaderTime reads the
  // same order.
  const uint16_t fields[] = {time.wYear, time.wMonth,  time.wDayOfWeek, time.wDay,
                             time.wHour, time.wMinute, time.wSecond,    time.wMilliseconds};
  for (const uint16_t field : fields) {
    StoreU16(out, field);
    out += 2;
  }
}

void AppendStateRecord(std::vector<uint8_t>& file, const SaveStateRecord& record) {
  // Bounding the name again makes the bytes behind its NUL zeros in the file.
  const SaveStateRecord bounded = BoundedStateRecord(record.state, record.name);
  file.push_back(bounded.state);
  file.insert(file.end(), bounded.name, bounded.name + sizeof bounded.name);
}

void AppendSnapshotVariables(std::vector<uint8_t>& file) {
  for (const auto& [hash, record] : TextScript::g_variableSnapshot) {
    const std::u16string_view name = record->name;
    // Without a NUL, find gives npos and substr keeps the whole name.
    const std::string narrow = platform::Utf16ToCp932(name.substr(0, name.find(u'\0')));
    // An empty name would end the list early and lose the variables after it.
    if (narrow.empty()) continue;
    file.insert(file.end(), narrow.begin(), narrow.end());
    file.push_back(0);
    uint8_t value[4];
    StoreU32(value, static_cast<uint32_t>(record->value));
    file.insert(file.end(), value, value + 4);
  }
  file.push_back(0);
}

}  // namespace

std::vector<uint8_t> BuildSlotFile(std::u16string_view comment, const platform::SYSTEMTIME& time) {
  // WriteSlotThumbnail relies on these zeros, as it leaves the rows unwritten when there is no
  // picture.
  std::vector<uint8_t> file(kSlotBlockBytes, 0);
  WriteSlotThumbnail(file.data() + kThumbnailOffset);
  platform::Utf16ToCp932Field(comment, reinterpret_cast<char*>(file.data() + kSlotCommentOffset),
                              kSlotCommentMaxBytes + 1);
  StoreTime(file.data() + kSlotTimeOffset, time);
  StoreU32(file.data() + kSlotPageOffset, static_cast<uint32_t>(TextScript::g_currentPage));
  for (const SaveStateRecord* record : kSceneRecords) AppendStateRecord(file, *record);
  file.push_back(0);  // the backlog: a save keeps none
  AppendSnapshotVariables(file);
  return file;
}
