#include "script/scr_gui/story/backlog_lines.h"

#include <algorithm>

#include "lib/ascii_case.h"
#include "lib/utf16.h"
#include "script/ascii_text.h"
#include "script/scr_gui/story/game_commands.h"
#include "script/statement_kind.h"

namespace {

constexpr size_t kExpandedTextUnits = kExpandedTextCapacity - 1;

// Lines added since the page began; at most what the backlog holds.
size_t g_pageBacklogLines = 0;

// Appends as much of text as fits, keeping surrogate pairs whole.
void AppendBounded(std::u16string& out, std::u16string_view text) {
  size_t n = std::min(text.size(), kExpandedTextUnits - out.size());
  if (n > 0 && n < text.size() && IsHighSurrogate(text[n - 1]) && IsLowSurrogate(text[n])) --n;
  out.append(text.substr(0, n));
}

std::u16string_view HeroName(char16_t digit) {
  return digit == u'1' ? std::u16string_view(g_heroFamilyName) : std::u16string_view(g_heroGivenName);
}

bool IsVoice(const TextScript::ScriptStateNode* node) { return node && node->kind == TextScript::kKindVoi; }

}  // namespace

std::u16string ExpandHeroNames(std::u16string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size() && out.size() < kExpandedTextUnits;) {
    if (text[i] == u'#' && i + 1 < text.size() && (text[i + 1] == u'1' || text[i + 1] == u'2')) {
      AppendBounded(out, HeroName(text[i + 1]));
      i += 2;
      continue;
    }
    const size_t unit = IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
    if (out.size() + unit > kExpandedTextUnits) break;
    out.append(text.substr(i, unit));
    i += unit;
  }
  return out;
}

std::u16string LineVoice(const ScriptStateNode_App& line) {
  const TextScript::ScriptStateNode* voice = IsVoice(line.Prev()) ? line.Prev() : line.Next();
  if (!IsVoice(voice) || EqualsIgnoringAsciiCase(voice->ArgText(0), kStopSoundName)) return {};
  return TextScript::UpperAscii(voice->ArgText(0));
}

void AppendBacklogEntry(BacklogEntry entry) {
  if (!g_backlog) return;
  g_backlog->push_back(std::move(entry));
  while (g_backlog->size() > kBacklogCapacity) g_backlog->pop_front();
  g_pageBacklogLines = std::min(g_pageBacklogLines + 1, g_backlog->size());
}

void KeepPageBacklog() { g_pageBacklogLines = 0; }

void DropPageBacklog() {
  if (g_backlog) g_backlog->resize(g_backlog->size() - std::min(g_pageBacklogLines, g_backlog->size()));
  g_pageBacklogLines = 0;
}
