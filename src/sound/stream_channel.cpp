/*
 * Owns the stream channels and drives them by polling. PlayStream builds a reader and a control,
 * and StartStreamOnChannel binds the control to a free channel and starts it. UpdateStreams then
 * compares each play cursor with the channel's trigger and sends events through the callback to
 * the control, which refills the ring or ends the stream. A channel is free exactly while it has
 * no buffer.
 */
#include "sound/stream_channel.h"

#include <mutex>

#include "sound/sound_device.h"
#include "sound/sound_thread.h"
#include "sound/stream/ogg_stream_control.h"
#include "sound/stream/stream_control.h"
#include "sound/stream/stream_reader.h"

namespace {

StreamChannel g_channels[kStreamChannelCount];
int32_t g_nextStreamId = 0;

using Lock = std::lock_guard<std::recursive_mutex>;

StreamChannel* FindChannelById(int32_t id) {
  // Free channels carry this id, so a search for it would find one of them.
  if (id == kNoStream) return nullptr;
  for (StreamChannel& channel : g_channels)
    if (channel.id.load() == id) return &channel;
  return nullptr;
}

void RequestStop(StreamChannel* channel) {
  if (!channel || !channel->buffer || !(channel->flags & kStreamPlaying)) return;
  channel->flags |= kStreamStopRequested;
  // Running the update here carries out the stop before the caller returns; the other channels are
  // updated as well.
  UpdateStreams();
}

// Counts the block that the cursor has left, if it has: at most one per cycle, and only while
// the cursor is within the block after the trigger.
bool BlockFinished(StreamChannel& channel, uint32_t cursor) {
  // With blocks of 1000 in a ring of 8000, trigger 999 fires for cursors 1000 to 1998 and moves to
  // 1999. Trigger 7999 is the ring's last byte, so the next block starts at 0: cursors 0 to 999
  // fire it, and it returns to 999.
  const uint32_t trigger = channel.refillTrigger;
  const uint32_t block = channel.blockBytes;
  const uint32_t ring = channel.ringBytes;
  if (trigger + 1 < ring) {
    if (!(trigger < cursor && cursor < trigger + block)) return false;
    channel.refillTrigger = (trigger + block) % ring;
  } else {
    if (!(cursor < block)) return false;
    channel.refillTrigger = block - 1;
  }
  channel.bytesPlayed += block;
  return true;
}

// Played bytes are counted in whole blocks, so a stream ends at the first block boundary at or
// after its length. With 100000 bytes in blocks of 33076, three blocks make 99228 and the end
// event waits for the fourth.
void UpdateChannel(StreamChannel& channel) {
  uint32_t status = 0;
  if (channel.buffer->GetStatus(&status) == platform::DS_OK && (status & platform::DSBSTATUS_BUFFERLOST))
    channel.buffer->Restore();
  if (channel.flags & kStreamStopRequested) {
    ClearStreamChannel(channel, true);
    return;
  }
  uint32_t cursor = 0;
  if (channel.buffer->GetCurrentPosition(&cursor, nullptr) != platform::DS_OK) return;
  // A cursor that moved backwards has passed the end of the ring.
  if (channel.lastPlayCursor > cursor) ++channel.wrapCount;
  channel.lastPlayCursor = cursor;

  if (BlockFinished(channel, cursor)) channel.callback(&channel, kStreamBlockPlayed);
  // The event may have released the channel.
  if (channel.buffer && (channel.flags & kStreamEndOfData) && !(channel.flags & kStreamLooping) &&
      channel.bytesPlayed >= channel.totalBytes)
    channel.callback(&channel, kStreamAllPlayed);
}

}  // namespace

StreamChannel* GetStreamChannel(int32_t index) {
  return index >= 0 && index < kStreamChannelCount ? &g_channels[index] : nullptr;
}

void ResetStreamChannels() {
  for (int32_t i = 0; i < kStreamChannelCount; ++i) {
    StreamChannel& channel = g_channels[i];
    ClearStreamChannel(channel, true);
    // FindFreeStreamChannel returns this stored index, so it must be set before channels are
    // handed out.
    channel.index = i;
    channel.blockBytes = 0;
    channel.lastPlayCursor = 0;
    channel.wrapCount = 0;
  }
}

void ClearStreamChannel(StreamChannel& channel, bool releaseControl) {
  if (channel.buffer) channel.buffer->Stop();
  channel.buffer.reset();
  // The pointer is taken out of the channel before the release, so the channel never refers to a
  // control that may be gone.
  IStreamControl* control = channel.control;
  channel.control = nullptr;
  channel.flags = 0;
  channel.id = kNoStream;
  if (releaseControl && control) control->Release();
}

int32_t TakeNextStreamId() {
  // The id after 2147483647 is 0, so ids stay non-negative and cannot be mistaken for kNoStream.
  const int32_t id = g_nextStreamId;
  g_nextStreamId = StreamIdAfter(id);
  return id;
}

int32_t FindFreeStreamChannel() {
  Lock lock(SoundLock());
  for (const StreamChannel& channel : g_channels)
    if (!channel.buffer) return channel.index;
  return -1;
}

int32_t StartStreamOnChannel(int32_t index, IStreamControl* control, int32_t ratio, int32_t attenuation, int32_t pan,
                             int32_t loop) {
  Lock lock(SoundLock());
  // If no channel is free the index stays -1, and the check below turns it into kNoStream.
  if (index == -1) index = FindFreeStreamChannel();
  StreamChannel* channel = GetStreamChannel(index);
  if (!channel || !control || channel->buffer) return kNoStream;
  channel->callback = StreamChannelCallback;
  channel->control = control;
  // On success the channel keeps the caller's reference; no second one is taken.
  if (control->Play(channel, ratio, attenuation, pan, loop) == 1) {
    WakeSoundThread();
    return channel->id;
  }
  ClearStreamChannel(*channel, false);
  return kNoStream;
}

int32_t PlayStream(IArchive* archive, std::u16string_view name, int32_t channel, int32_t loop, int32_t ratio,
                   int32_t attenuation, int32_t pan) {
  Lock lock(SoundLock());
  if (!IsSoundEnabled()) return kNoStream;
  IStreamReader* reader = archive ? CreateStreamArchiveReader(archive) : CreateStreamFileReader();
  IStreamControl* control = CreateOggStreamControl(reader);
  if (!control->Open(name)) {
    control->Release();
    return kNoStream;
  }
  const int32_t id = StartStreamOnChannel(channel, control, ratio, attenuation, pan, loop);
  // A failed start leaves the reference here; after a good start the channel releases it.
  if (id == kNoStream) control->Release();
  return id;
}

void StopStream(int32_t id) {
  Lock lock(SoundLock());
  RequestStop(FindChannelById(id));
}

void StopStreamChannel(int32_t index) {
  Lock lock(SoundLock());
  RequestStop(GetStreamChannel(index));
}

int32_t GetStreamState(int32_t id) {
  if (id == kNoStream) return 0;
  Lock lock(SoundLock());
  const StreamChannel* channel = FindChannelById(id);
  return channel && channel->buffer && (channel->flags & kStreamPlaying) ? 1 : 0;
}

int32_t IsStreamPlaying(int32_t id) { return GetStreamState(id); }

int32_t SetStreamVolume(int32_t id, int32_t attenuation) {
  Lock lock(SoundLock());
  StreamChannel* channel = FindChannelById(id);
  if (!channel) return 0;
  // The id is checked first, so an unknown id gives 0 even with the device off.
  if (!IsSoundEnabled()) return 1;
  if (!channel->buffer) return 0;
  channel->buffer->SetVolume(attenuation);
  return 1;
}

int32_t GetStreamChannelId(int32_t index) {
  // The id is atomic, which is what allows this read without the sound lock.
  const StreamChannel* channel = GetStreamChannel(index);
  return channel ? channel->id.load() : kNoStream;
}

void UpdateStreams() {
  Lock lock(SoundLock());
  for (StreamChannel& channel : g_channels)
    if (channel.buffer) UpdateChannel(channel);
}

int32_t StreamChannelCallback(StreamChannel* channel, int32_t event) {
  Lock lock(SoundLock());
  if (!channel || !channel->control) return 0;
  return channel->control->OnChannelEvent(channel, event);
}
