#pragma once
// The game's state that its screens share: the player's modes, the scene that a save records, the
// run under way, what "save00.dat" keeps across runs and what "config.xml" lays out. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/message/hero_names.h"

class ScriptStateGroup_App;

// Whether the player is skipping through the text: 0 off, 1 skip, 2 skip while a Shift key is
// held. Page ends, choice menus and the turn screen set and clear it.
extern int32_t g_skipMode;
// Auto mode: 0 off, 1 the page ends advance by themselves.
extern int32_t g_autoMode;
// The message window holds text of the current page.
extern int32_t g_pageHasText;
// Settings changed by a dialog while a page waits, a bit each.
extern int32_t g_settingsChanged;
enum SettingsChange : int32_t {
  kChangedDisplaySpeed = 0x2,
  kChangedTextSkip1 = 0x4,
  kChangedTextSkip2 = 0x8,
  kChangedFont = 0x10,
};

// What a save records of the scene, so that a load can build it again. state: background 0 black,
// 1 white, 2 picture of GRP, 3 picture of CHR; CHL 0 none, 1 picture; music 0 none, 1 playing;
// effects 0 none, 1 once, 2 looping. name: code page 932, NUL-terminated.
struct SaveStateRecord {
  uint8_t state;
  char name[31];
};
static_assert(sizeof(SaveStateRecord) == 32);
// The states of g_bgState.
enum BackgroundState : uint8_t {
  kBackgroundBlack = 0,
  kBackgroundWhite = 1,
  kBackgroundComposite = 2,  // a GRP picture
  kBackgroundCharacter = 3,  // a CHR picture
};
// The state of g_se1State or g_se2State while its effect loops (a load starts it again).
constexpr uint8_t kEffectLooping = 2;
extern SaveStateRecord g_bgState;
extern SaveStateRecord g_chlState;
extern SaveStateRecord g_bgmState;
extern SaveStateRecord g_se1State;
extern SaveStateRecord g_se2State;
// The five in the order a save keeps them.
inline constexpr SaveStateRecord* kSceneRecords[] = {&g_bgState, &g_chlState, &g_bgmState, &g_se1State, &g_se2State};
// The record's name up to its NUL, at most 30 bytes: its bytes, and the text they stand for.
std::string_view RecordNameBytes(const SaveStateRecord& record);
std::u16string RecordName(const SaveStateRecord& record);

// One line of the backlog: its text with the names filled in, and its voice (empty for none).
struct BacklogEntry {
  std::u16string text;
  std::u16string voice;
};
constexpr size_t kBacklogCapacity = 60;
// Oldest first; made and freed by each scenario run (null between runs).
extern std::unique_ptr<std::deque<BacklogEntry>> g_backlog;
// The first three characters of every picture shown, once each; made and freed by each run, kept
// in "save00.dat" in between.
extern std::unique_ptr<std::vector<std::u16string>> g_seenCgList;

// The run under way (null between runs).
extern ScriptStateGroup_App* g_gameGroup;
// The index (slot number - 1) of the slot that a load request loads.
extern int32_t g_loadRequestSlot;
// The page the next run starts at; -1: the first statement.
extern int32_t g_loadStartPage;
// The player chose on the title to skip the prologue.
extern int32_t g_skipPrologue;

// Kept in "save00.dat": one bit per page, most significant first; page 16383's bit is the
// prologue flag.
constexpr size_t kReadPageBytes = 2048;
extern uint8_t g_readPageBits[kReadPageBytes];
// The slot index last saved to, or -1.
extern int32_t g_lastSaveSlot;
// g_heroFamilyName and g_heroGivenName: script/message/hero_names.h.

// Laid out by "config.xml".
struct CharacterPosition {
  uint16_t letter;  // upper case, or '*'
  int32_t x;
};
extern std::vector<CharacterPosition> g_chrPositions;
extern std::vector<CharacterPosition> g_chlPositions;
extern int32_t g_titleMenuX;
extern int32_t g_titleMenuY;
// Ending pictures "ed01" to "edNN".
extern int32_t g_endingCount;
extern std::u16string g_titleBgmName;
extern std::u16string g_cgModeBgmName;
