/*
 * Starts the game's music, voices and effects as Ogg streams and turns the percent volumes of the
 * settings into stream levels. The play functions pick the folder and level, stop what the channel
 * was playing and hand over to PlayOggStream. Music and voices also leave their name in
 * g_channelRequests, which lets a repeated request carry on with the stream already running. The
 * Apply functions change the level of a channel without restarting it.
 */
#include "script/scr_gui/sound_request.h"

#include <algorithm>
#include <string>

#include "lib/ascii_case.h"
#include "main/input_state.h"
#include "script/scr_gui/game_state.h"
#include "sound/volume.h"

ChannelRequest g_channelRequests[kStreamChannelCount] = {};

namespace {

constexpr int32_t kOwnRate = 4096;
constexpr int32_t kCentre = 0;

// Integer arithmetic, rounded down: 100 gives 255 and 50 gives 127. The quiet level divides once
// more, so 100 gives 25, 50 gives 12, and anything from 0 to 3 is silent.
int32_t LevelOf(int32_t volume) { return volume * 255 / 100; }
// Music and effects: a tenth of the level.
int32_t QuietLevelOf(int32_t volume) { return LevelOf(volume) / 10; }

}  // namespace

void RememberChannelRequest(int32_t channel, std::u16string_view name) {
  if (channel < 0 || channel >= kStreamChannelCount) return;
  char16_t* target = g_channelRequests[channel].name;
  // One unit is kept back for the terminator, so a longer name is cut.
  const size_t n = std::min(name.size(), ChannelRequest::kNameCapacity - 1);
  std::copy_n(name.data(), n, target);
  target[n] = 0;
}

bool IsSkipping() { return g_skipMode != 0 || (g_input.held & kSkipHoldMask) != 0; }

int32_t VoiceLevel(const Settings& settings) { return settings.EnableVoice ? LevelOf(settings.VoiceVolume) : 0; }
int32_t MusicLevel(const Settings& settings) { return settings.EnableBgm ? QuietLevelOf(settings.BgmVolume) : 0; }
int32_t EffectLevel(const Settings& settings) { return settings.EnableSe ? QuietLevelOf(settings.SeVolume) : 0; }
int32_t MasterLevel(const Settings& settings) { return LevelOf(settings.MainVolume); }

int32_t ToAttenuation(int32_t level) { return VolumeToAttenuation(level); }

void SetChannelLevel(int32_t channel, int32_t level) {
  SetStreamVolume(GetStreamChannelId(channel), ToAttenuation(level));
}

int32_t PlayOggStream(std::u16string_view name, IArchive* archive, int32_t channel, int32_t loop, int32_t ratio,
                      int32_t attenuation, int32_t pan) {
  std::u16string member(name);
  member += u".ogg";
  return PlayStream(archive, member, channel, loop, ratio, attenuation, pan);
}

void PlayBgmOrVoice(int32_t channel, std::u16string_view name, int32_t force) {
  const int32_t id = GetStreamChannelId(channel);
  const bool voice = channel == kVoiceChannel;
  if (voice && !g_settings.EnableVoice) {
    StopStream(id);
    return;
  }
  // An unforced voice stops the line still being spoken even when skipping keeps the new one from
  // starting.
  if (voice && force == 0) {
    StopStream(id);
    if (IsSkipping()) return;
  }
  // The range test comes before the name lookup because the channel indexes the array.
  if (GetStreamState(id) == 1 && channel >= 0 && channel < kStreamChannelCount &&
      EqualsIgnoringAsciiCase(g_channelRequests[channel].name, name))
    return;
  StopStream(id);
  // Music that is switched off still starts, at level 0, so ApplyBgmVolume can make it heard
  // later; a switched-off voice has already returned above.
  const int32_t level = voice ? VoiceLevel(g_settings) : MusicLevel(g_settings);
  RememberChannelRequest(channel, name);
  std::u16string member(channel == kMusicChannel ? u"bgm/" : u"voice/");
  member += name;
  PlayOggStream(member, g_soundArchive, channel, channel == kMusicChannel ? 1 : 0, kOwnRate, ToAttenuation(level),
                kCentre);
}

// Unlike music, an effect is not compared with the one playing: the same name starts from the
// beginning again, and no request is remembered.
void PlaySe(int32_t channel, std::u16string_view name, int32_t loop) {
  StopStream(GetStreamChannelId(channel));
  std::u16string member(u"se/");
  member += name;
  PlayOggStream(member, g_soundArchive, channel, loop, kOwnRate, ToAttenuation(EffectLevel(g_settings)), kCentre);
}

// The switch comes from the argument and not from EnableBgm; the volume is still read from the
// settings.
void ApplyBgmVolume(int32_t on) { SetChannelLevel(kMusicChannel, on ? QuietLevelOf(g_settings.BgmVolume) : 0); }

void ApplyVoiceVolume(int32_t on) { SetChannelLevel(kVoiceChannel, on ? LevelOf(g_settings.VoiceVolume) : 0); }

void ApplySeVolume(int32_t on) {
  const int32_t level = on ? QuietLevelOf(g_settings.SeVolume) : 0;
  SetChannelLevel(kEffectChannel1, level);
  SetChannelLevel(kEffectChannel2, level);
}

void ApplyChannelVolumes() {
  ApplyBgmVolume(g_settings.EnableBgm);
  ApplyVoiceVolume(g_settings.EnableVoice);
  ApplySeVolume(g_settings.EnableSe);
}
