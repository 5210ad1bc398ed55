/*
 * Holds the storage for the state that the screens share, with its values at program start, and
 * reads the name field of a scene record. Null means no run is under way, and -1 no slot or start
 * page.
 */
#include "script/scr_gui/game_state.h"

#include <cstring>

#include "platform/cp932.h"

int32_t g_skipMode = 0;
int32_t g_autoMode = 0;
int32_t g_pageHasText = 0;
int32_t g_settingsChanged = 0;

SaveStateRecord g_bgState = {};
SaveStateRecord g_chlState = {};
SaveStateRecord g_bgmState = {};
SaveStateRecord g_se1State = {};
SaveStateRecord g_se2State = {};

// The scan covers at most 30 of the 31 bytes, so a name without a NUL still ends inside the field.
// The view points into the record and must not outlive it.
std::string_view RecordNameBytes(const SaveStateRecord& record) {
  // The field's last byte is its NUL's, whatever it holds.
  return std::string_view(record.name, ::strnlen(record.name, sizeof record.name - 1));
}

std::u16string RecordName(const SaveStateRecord& record) { return platform::Cp932ToUtf16(RecordNameBytes(record)); }

std::unique_ptr<std::deque<BacklogEntry>> g_backlog;
std::unique_ptr<std::vector<std::u16string>> g_seenCgList;

ScriptStateGroup_App* g_gameGroup = nullptr;
int32_t g_loadRequestSlot = 0;
int32_t g_loadStartPage = -1;
int32_t g_skipPrologue = 0;

uint8_t g_readPageBits[kReadPageBytes] = {};
int32_t g_lastSaveSlot = -1;

std::vector<CharacterPosition> g_chrPositions;
std::vector<CharacterPosition> g_chlPositions;
int32_t g_titleMenuX = 0;
int32_t g_titleMenuY = 0;
int32_t g_endingCount = 0;
std::u16string g_titleBgmName;
std::u16string g_cgModeBgmName;
