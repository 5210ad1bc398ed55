#pragma once
// The per-frame task tree: task records from one fixed table of 128, hung under 16 priority levels
// that the frame step runs in order. Main thread only.
#include <cstdint>

struct ACT;
using ACTPROC = int32_t (*)(ACT* act, int32_t message, intptr_t a, intptr_t b);

enum ACTMessage : int32_t {
  kActCreated = 1,
  kActKilled = 2,
  kActChildRemoved = 3,
  kActAttached = 4,
  kActRun = 5,
  kActAfterChildren = 6,
};

constexpr int32_t kActRecordCount = 128;
constexpr int32_t kActLevelCount = 16;
constexpr int32_t kActStateFinished = -1;
constexpr uint32_t kActFlagRun = 1;

struct ACT {
  ACT* parent;
  ACT* next;       // next sibling in the parent's ring; for a free record, the next free one
  ACT* lastChild;  // the first child is lastChild->next
  ACTPROC proc;
  intptr_t param;
  intptr_t work;
  uint32_t flags;
  int32_t state;
  uint32_t generation;  // changes whenever the record is made anew

  // Takes child out of this record's ring; a record that is not in it is left alone.
  void UnlinkChild(ACT* child);
};

extern ACT* g_actLevels[kActLevelCount];

void InitACT();
void TermACT();
// Throws the error object "MakeACT: Empty Memory!!" when all records are in use.
ACT* MakeACT(ACTPROC proc, intptr_t param);
void AttachACT(int32_t level, ACT* act);
void RunACT(ACT* act);
// Runs the levels from..to inclusive; to = -1 means the last level.
void RunACTLevels(int32_t from, int32_t to);
int32_t SendACT(ACT* act, int32_t message, intptr_t a, intptr_t b);
void KillACT(ACT* act);
int32_t DeleteACT(ACT* act);
