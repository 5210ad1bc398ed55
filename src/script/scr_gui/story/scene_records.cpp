#include "script/scr_gui/story/scene_records.h"

#include "platform/cp932.h"

void WriteSceneRecord(SaveStateRecord& record, uint8_t state, std::u16string_view name) {
  record.state = state;
  platform::Utf16ToCp932Field(name, record.name, sizeof record.name);
}

void ClearSceneRecordStates() {
  for (SaveStateRecord* record : {&g_bgState, &g_chlState, &g_bgmState, &g_se1State, &g_se2State}) record->state = 0;
}
