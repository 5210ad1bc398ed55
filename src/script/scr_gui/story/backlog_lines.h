#pragma once
// What a text line leaves in the backlog: its text with the hero's names filled in, and its voice.
// The lines of the page under way are counted, so that a step back can take them out again.
#include <cstddef>
#include <string>
#include <string_view>

#include "script/scr_gui/game_state.h"

class ScriptStateNode_App;

// The text line's buffer holds 1024 units with its terminator.
constexpr size_t kExpandedTextCapacity = 1024;

// "#1" becomes g_heroFamilyName, "#2" g_heroGivenName; every other character, a lone "#"
// included, is copied. Cut to fit the buffer, never inside a surrogate pair.
std::u16string ExpandHeroNames(std::u16string_view text);

// The voice of a VOI just before the line, else of one just after it, upper-cased; none (empty)
// when that VOI says "00" or there is none.
std::u16string LineVoice(const ScriptStateNode_App& line);

// Appends to g_backlog (when there is one), dropping the oldest entries beyond its capacity.
void AppendBacklogEntry(BacklogEntry entry);
// A page ended: its lines stay for good.
void KeepPageBacklog();
// The page starts again: the lines it added so far are taken out.
void DropPageBacklog();
