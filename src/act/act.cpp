/*
 * Keeps tasks in rings of siblings under level roots, and unused records in a free list that
 * shares their next field. InitACT must come first, as it fills the free list and takes the roots
 * from it. A task is then made, attached to a level and sent messages through its proc on each
 * run. Killing takes a task and its children out of the tree; only PushFree makes a record
 * available again.
 */
#include "act/act.h"

#include "lib/exception.h"

ACT* g_actLevels[kActLevelCount];

namespace {

ACT g_records[kActRecordCount];
ACT* g_freeHead = nullptr;

void Clear(ACT* act) {
  // The count must outlive the wipe: the free list hands out the latest freed record first, and
  // RunACT tells the new task from the old by it.
  const uint32_t generation = act->generation;
  *act = ACT{};
  act->generation = generation;
}

void PushFree(ACT* act) {
  Clear(act);
  act->next = g_freeHead;
  g_freeHead = act;
}

ACT* TakeFree() {
  if (!g_freeHead) ThrowException(u"act", 224, 0, 0, u"MakeACT: Empty Memory!!");
  ACT* act = g_freeHead;
  // The head moves on before Clear wipes act->next.
  g_freeHead = act->next;
  Clear(act);
  ++act->generation;
  return act;
}

void Notify(ACT* act, int32_t message, intptr_t a = 0) {
  if (act->proc) act->proc(act, message, a, 0);
}

}  // namespace

void ACT::UnlinkChild(ACT* child) {
  if (!lastChild || !child) return;
  // Starting at the last child makes the first child the first one tested, and an only child its
  // own predecessor.
  ACT* before = lastChild;
  while (before->next != child) {
    before = before->next;
    if (before == lastChild) return;  // went round without finding it
  }
  if (child->next == child) {
    lastChild = nullptr;
  } else {
    before->next = child->next;
    if (lastChild == child) lastChild = before;
  }
  child->parent = nullptr;
  child->next = nullptr;
}

void InitACT() {
  g_freeHead = nullptr;
  // Pushed backwards, so record 0 is taken first; the roots use 16 records and leave 112 for
  // tasks.
  for (int32_t i = kActRecordCount; i-- > 0;) PushFree(&g_records[i]);
  for (ACT*& level : g_actLevels) {
    level = TakeFree();
    level->flags = kActFlagRun;
  }
}

void TermACT() {
  for (ACT*& level : g_actLevels) {
    if (!level) continue;
    KillACT(level);
    PushFree(level);
    level = nullptr;
  }
}

ACT* MakeACT(ACTPROC proc, intptr_t param) {
  ACT* act = TakeFree();
  act->proc = proc;
  act->param = param;
  act->flags = kActFlagRun;
  Notify(act, kActCreated);
  return act;
}

void AttachACT(int32_t level, ACT* act) {
  if (level < 0 || level >= kActLevelCount || !g_actLevels[level] || !act) return;
  if (act->parent) act->parent->UnlinkChild(act);
  ACT* root = g_actLevels[level];
  if (root->lastChild) {
    // Appends: with A, B in the ring, C points to A, B to C, and C becomes last, so they run A, B,
    // C.
    act->next = root->lastChild->next;
    root->lastChild->next = act;
  } else {
    act->next = act;
  }
  root->lastChild = act;
  act->parent = root;
  Notify(act, kActAttached);
}

void RunACT(ACT* act) {
  Notify(act, kActRun);
  if (act->lastChild) {
    // The ring as it stood at the start, so a task that kills or deletes another cannot derail
    // the walk: a child that has left the ring or was made anew since is passed over.
    struct Entry {
      ACT* act;
      uint32_t generation;
    } children[kActRecordCount];
    // Taken after kActRun, so children attached by that message run in this pass, while those
    // attached by a sibling wait for the next.
    int32_t count = 0;
    ACT* child = act->lastChild;
    do {
      child = child->next;
      children[count++] = {child, child->generation};
    } while (child != act->lastChild && count < kActRecordCount);
    for (int32_t i = 0; i < count; ++i) {
      ACT* c = children[i].act;
      if (c->generation == children[i].generation && c->parent == act && (c->flags & kActFlagRun)) RunACT(c);
    }
  }
  Notify(act, kActAfterChildren);
}

void RunACTLevels(int32_t from, int32_t to) {
  if (to == -1) to = kActLevelCount - 1;
  for (int32_t level = from < 0 ? 0 : from; level <= to && level < kActLevelCount; ++level)
    if (g_actLevels[level]) RunACT(g_actLevels[level]);
}

int32_t SendACT(ACT* act, int32_t message, intptr_t a, intptr_t b) {
  return act && act->proc ? act->proc(act, message, a, b) : 0;
}

void KillACT(ACT* act) {
  // The child attached last dies first, and children go before their parent.
  while (ACT* child = act->lastChild) {
    KillACT(child);
    // A killed child left the ring unless it had no parent link to us; make sure it is gone.
    if (act->lastChild == child) act->UnlinkChild(child);
    PushFree(child);
  }
  if (act->parent) {
    // The parent hears of it while the child is still linked; the child's own kActKilled follows
    // once it is out.
    Notify(act->parent, kActChildRemoved, reinterpret_cast<intptr_t>(act));
    act->parent->UnlinkChild(act);
  }
  Notify(act, kActKilled);
}

int32_t DeleteACT(ACT* act) {
  KillACT(act);
  PushFree(act);
  return 0;
}
