#pragma once
// The four stream channels (0 music, 1 and 2 effects, 3 voice) and the calls the game plays,
// stops and tunes streams with. Every call but GetStreamChannelId takes the sound lock.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio_format.h"
#include "platform/audio_mixer.h"

class IArchive;
class IStreamControl;
struct StreamChannel;

constexpr int32_t kStreamChannelCount = 4;
constexpr int32_t kNoStream = -1;

// Channel flags.
constexpr uint32_t kStreamPlaying = 1;
constexpr uint32_t kStreamEndOfData = 2;
constexpr uint32_t kStreamLooping = 4;
constexpr uint32_t kStreamStopRequested = 8;

// Channel events.
constexpr int32_t kStreamBlockPlayed = 0;
constexpr int32_t kStreamAllPlayed = 1;

using StreamEventCallback = int32_t (*)(StreamChannel* channel, int32_t event);

struct StreamChannel {
  int32_t index = 0;
  uint32_t totalBytes = 0;  // PCM bytes of the whole stream
  uint32_t bytesLeft = 0;   // in the current pass
  uint32_t writeOffset = 0;
  uint32_t refillTrigger = 0;  // the last byte of the block now playing
  uint64_t bytesPlayed = 0;    // in whole blocks
  uint32_t lastPlayCursor = 0;
  uint32_t wrapCount = 0;
  uint32_t blockBytes = 0;
  uint32_t ringBytes = 0;
  uint32_t flags = 0;
  platform::WAVEFORMATEX format = {};  // the stream's, with the rate scaled by the frequency ratio
  std::unique_ptr<platform::SoundBuffer> buffer;  // NULL while the channel is free
  StreamEventCallback callback = nullptr;
  IStreamControl* control = nullptr;  // the channel holds its one reference while it plays
  std::atomic<int32_t> id{kNoStream};  // read without the lock
};

// The channel of an index from 0 to 3, else NULL. Its fields belong to the sound lock.
StreamChannel* GetStreamChannel(int32_t index);

// Every channel free, with its index set; the controls still held are released.
void ResetStreamChannels();

// Plays a stream of Ogg Vorbis data: a member of the archive, or with no archive a file. channel -1
// takes the first free channel; ratio is in 1/4096 of the stream's rate; attenuation and pan in
// hundredths of a decibel. The stream id, or -1 (no device, a name that does not open, a busy or
// unknown channel).
int32_t PlayStream(IArchive* archive, std::u16string_view name, int32_t channel, int32_t loop, int32_t ratio,
                   int32_t attenuation, int32_t pan);
// Binds an opened control to a channel and starts it; -1 leaves the control's reference with the caller.
int32_t StartStreamOnChannel(int32_t channel, IStreamControl* control, int32_t ratio, int32_t attenuation,
                             int32_t pan, int32_t loop);
int32_t FindFreeStreamChannel();

// A stop request for a playing stream, carried out at once; -1 and unknown ids do nothing.
void StopStream(int32_t id);
void StopStreamChannel(int32_t index);
// 1 while a channel plays the stream, else 0.
int32_t IsStreamPlaying(int32_t id);
int32_t GetStreamState(int32_t id);
// 0 when no channel has the id; 1 when the device is off or the volume was set; 0 without a buffer.
int32_t SetStreamVolume(int32_t id, int32_t attenuation);
// The id of what the channel plays (-1 for none or an unknown index); takes no lock.
int32_t GetStreamChannelId(int32_t index);

// The next stream id, then advances the counter as (id + 1) & 0x7FFFFFFF.
int32_t TakeNextStreamId();
constexpr int32_t StreamIdAfter(int32_t id) { return static_cast<int32_t>((static_cast<uint32_t>(id) + 1) & 0x7FFFFFFFu); }

// Stops and releases the channel's buffer, flags 0, id -1. Releases the control when asked;
// otherwise the control is only let go of.
void ClearStreamChannel(StreamChannel& channel, bool releaseControl);

// The sound thread's work for the channels, every cycle: restore lost buffers, carry out stop
// requests, count the blocks played and ask for refills, end played-out streams.
void UpdateStreams();

// The channel's control's answer to the event, under the sound lock; 0 without a control.
int32_t StreamChannelCallback(StreamChannel* channel, int32_t event);
