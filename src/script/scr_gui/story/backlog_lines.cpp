/*
 * Turns a text line into what the backlog stores and keeps g_pageBacklogLines equal to the number
 * of newest entries in g_backlog that belong to the page under way. Dropping cuts that many from
 * the back, so KeepPageBacklog has to run at a page's end or finished pages would go too.
 */
#include "script/scr_gui/story/backlog_lines.h"

#include <algorithm>

#include "lib/ascii_case.h"
#include "script/ascii_text.h"
#include "script/message/mess_record.h"
#include "script/scr_gui/story/game_commands.h"
#include "script/statement_kind.h"

namespace {

// Lines added since the page began; at most what the backlog holds.
size_t g_pageBacklogLines = 0;

bool IsVoice(const TextScript::ScriptStateNode* node) { return node && node->kind == TextScript::kKindVoi; }

}  // namespace

std::u16string ExpandHeroNames(std::u16string_view text) {
  TextScript::MessRecordList records(kExpandedTextCapacity);
  TextScript::BuildMessRecords(records.data(), records.capacity(), text);
  std::u16string expanded;
  for (const TextScript::MessRecord* record = records.data(); record->tag != TextScript::kMessEnd; ++record)
    expanded += static_cast<char16_t>(record->value);
  return expanded;
}

std::u16string LineVoice(const ScriptStateNode_App& line) {
  // A VOI before the line wins even when it says "00": the one after is then not looked at and the
  // result is empty.
  const TextScript::ScriptStateNode* voice = IsVoice(line.Prev()) ? line.Prev() : line.Next();
  if (!IsVoice(voice) || EqualsIgnoringAsciiCase(voice->ArgText(0), kStopSoundName)) return {};
  return TextScript::UpperAscii(voice->ArgText(0));
}

void AppendBacklogEntry(BacklogEntry entry) {
  if (!g_backlog) return;
  g_backlog->push_back(std::move(entry));
  while (g_backlog->size() > kBacklogCapacity) g_backlog->pop_front();
  // The trim above may have taken this page's own first lines, so the count is capped at what is
  // left.
  g_pageBacklogLines = std::min(g_pageBacklogLines + 1, g_backlog->size());
}

void KeepPageBacklog() { g_pageBacklogLines = 0; }

void DropPageBacklog() {
  // With 10 entries and 3 counted, 7 stay.
  if (g_backlog) g_backlog->resize(g_backlog->size() - std::min(g_pageBacklogLines, g_backlog->size()));
  g_pageBacklogLines = 0;
}
