#pragma once
// The game's sound requests: music, voices and effects by name, at the levels of the settings.
// Music and effects are kept at a tenth of the voice level before the conversion to decibels.
#include <cstdint>
#include <string_view>

#include "main/settings.h"
#include "main/shell_globals.h"
#include "sound/stream_channel.h"

constexpr int32_t kMusicChannel = 0;
constexpr int32_t kEffectChannel1 = 1;
constexpr int32_t kEffectChannel2 = 2;
constexpr int32_t kVoiceChannel = 3;

// The name of the last music or voice request per channel, for the same-piece test.
struct ChannelRequest {
  static constexpr size_t kNameCapacity = 20;  // 19 characters and the terminator
  char16_t name[kNameCapacity];
};
extern ChannelRequest g_channelRequests[kStreamChannelCount];
// Remembers the name for the channel, cut to 19 characters; an unknown channel is ignored.
void RememberChannelRequest(int32_t channel, std::u16string_view name);

// Levels 0 to 255 of the settings: the volume's, or 0 while its switch is off.
int32_t VoiceLevel(const Settings& settings);
int32_t MusicLevel(const Settings& settings);
int32_t EffectLevel(const Settings& settings);
int32_t MasterLevel(const Settings& settings);
// VolumeToAttenuation: hundredths of a decibel.
int32_t ToAttenuation(int32_t level);
// What plays on the channel, at the level.
void SetChannelLevel(int32_t channel, int32_t level);

// Skip mode is on, or a skip key (the right button, a Shift key) is held: voices are dropped.
bool IsSkipping();

// PlayStream of name + ".ogg": the stream id or -1.
int32_t PlayOggStream(std::u16string_view name, IArchive* archive, int32_t channel, int32_t loop, int32_t ratio,
                      int32_t attenuation, int32_t pan);

// Music ("bgm/", looping) on channel 0 or a voice ("voice/", once) on channel 3. A voice is
// dropped while voices are off or, unless force is 1, while the player skips; music already
// playing under that name plays on untouched. Music whose switch is off starts silent.
void PlayBgmOrVoice(int32_t channel, std::u16string_view name, int32_t force);
// An effect ("se/") on channel 1 or 2, played while skipping too.
void PlaySe(int32_t channel, std::u16string_view name, int32_t loop);

// Sets what plays on the channels to the level of the current settings, or to silence when on is 0.
void ApplyBgmVolume(int32_t on);
void ApplyVoiceVolume(int32_t on);
void ApplySeVolume(int32_t on);
// The three above with the switches of the settings.
void ApplyChannelVolumes();
