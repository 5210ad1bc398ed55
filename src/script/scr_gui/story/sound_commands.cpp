// WAV, VOI and the six effect commands.
#include "lib/ascii_case.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/sound_request.h"
#include "script/scr_gui/story/game_commands.h"
#include "script/scr_gui/story/scene_records.h"
#include "script/statement_kind.h"
#include "sound/stream_channel.h"

namespace {

bool IsTextLine(const TextScript::ScriptStateNode* node) { return node && node->kind == TextScript::kKindText; }

}  // namespace

TextScript::ScriptStateNode* ExecuteMusicOrVoice(ScriptStateNode_App& node) {
  const bool voice = node.kind == TextScript::kKindVoi;
  // A voice beside its text line sounds when the line begins (the line runs it), not here.
  if (voice && (IsTextLine(node.Next()) || IsTextLine(node.Prev()))) return node.Next();
  const int32_t channel = voice ? kVoiceChannel : kMusicChannel;
  const std::u16string_view name = node.ArgText(0);
  if (EqualsIgnoringAsciiCase(name, kStopSoundName)) {
    StopStream(GetStreamChannelId(channel));
    if (!voice) g_bgmState.state = 0;
  } else {
    PlayBgmOrVoice(channel, name, 0);
    if (!voice) WriteSceneRecord(g_bgmState, 1, name);
  }
  return node.Next();
}

TextScript::ScriptStateNode* ExecuteSoundEffect(ScriptStateNode_App& node) {
  // S1A, S1B, S1M, then the same three for the second channel.
  const int32_t index = node.kind - TextScript::kKindS1a;
  const int32_t channel = index < 3 ? kEffectChannel1 : kEffectChannel2;
  SaveStateRecord& record = channel == kEffectChannel1 ? g_se1State : g_se2State;
  const int32_t action = index % 3;  // 0 once, 1 looping, 2 stop
  const std::u16string_view name = node.ArgText(0);
  if (action == 2) {
    StopStream(GetStreamChannelId(channel));
    record.state = 0;
  } else {
    WriteSceneRecord(record, static_cast<uint8_t>(action + 1), name);
    PlaySe(channel, name, action);
  }
  return node.Next();
}
