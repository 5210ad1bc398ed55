/*
 * Sets one record's state and name, or resets the states alone; the field's size bounds the
 * converted name.
 */
#include "script/scr_gui/story/scene_records.h"

#include "platform/cp932.h"

void WriteSceneRecord(SaveStateRecord& record, uint8_t state, std::u16string_view name) {
  record.state = state;
  platform::Utf16ToCp932Field(name, record.name, sizeof record.name);
}

void ClearSceneRecordStates() {
  for (SaveStateRecord* record : kSceneRecords) record->state = 0;
}
