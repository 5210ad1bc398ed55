/*
 * Runs one playing stream over a ring buffer of the sound device. Play resets the channel's
 * counters, sizes the ring, creates the buffer, fills the first half and starts it; from then on
 * OnChannelEvent writes one block for each block played. The PCM itself comes from ReadPcm, which
 * a derived class supplies. All progress is kept in the StreamChannel, and the control is released
 * along with the channel when the stream ends.
 */
#include "sound/stream/stream_control.h"

#include <algorithm>
#include <cstring>

#include "lib/assertion.h"
#include "lib/text_util.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"

int32_t g_streamBlockEighths = 4;

namespace {

constexpr uint32_t kStreamBufferFlags = platform::DSBCAPS_GETCURRENTPOSITION2 | platform::DSBCAPS_GLOBALFOCUS |
                                        platform::DSBCAPS_CTRLPOSITIONNOTIFY | platform::DSBCAPS_CTRLVOLUME |
                                        platform::DSBCAPS_CTRLPAN | platform::DSBCAPS_CTRLFREQUENCY;

// The value scaled by ratio / 4096, in 32 bits as the format holds it.
uint32_t ScaleByRatio(uint32_t value, int32_t ratio) {
  // The product is formed in 64 bits so that it cannot overflow before the division. A ratio of
  // 4096 keeps the value; 2048 turns 44100 into 22050.
  return static_cast<uint32_t>(uint64_t{value} * static_cast<uint32_t>(ratio) / 4096);
}

}  // namespace

CStreamControl::~CStreamControl() {
  if (reader_) reader_->Release();
}

int32_t CStreamControl::PrepareChannel(StreamChannel* channel) {
  channel->flags = 0;
  channel->totalBytes = GetLength();
  channel->bytesLeft = GetLength();
  // An alignment of 0 counts as 1, since it is a divisor below.
  const uint32_t align = std::max<uint32_t>(format_.nBlockAlign, 1);
  const uint64_t eighths = static_cast<uint64_t>(std::max(g_streamBlockEighths, 1));
  uint64_t block = uint64_t{format_.nSamplesPerSec} * align * eighths / 8;
  // Rounds up to whole frames, and to at least one. With 22050 Hz, 4-byte frames and 3 eighths,
  // 33075 bytes become 33076, and the ring is 8 times that, 264608. A block that split a frame
  // would put the refills out of step with the samples.
  block = std::max<uint64_t>((block + align - 1) / align * align, align);
  // A ring too large for the device is refused when its buffer is made.
  channel->blockBytes = static_cast<uint32_t>(std::min<uint64_t>(block, platform::DSBSIZE_MAX));
  channel->ringBytes = static_cast<uint32_t>(std::min<uint64_t>(block * kRingBlocks, UINT32_MAX));
  return 1;
}

int32_t CStreamControl::Play(StreamChannel* channel, int32_t ratio, int32_t attenuation, int32_t pan, int32_t loop) {
  channel->writeOffset = 0;
  channel->bytesPlayed = 0;
  channel->lastPlayCursor = 0;
  channel->wrapCount = 0;
  channel->format = GetFormat();
  // Only the channel's copy is scaled. PrepareChannel sizes the blocks from format_, so a ratio of
  // 8192 plays each block in half its nominal time.
  channel->format.nSamplesPerSec = ScaleByRatio(channel->format.nSamplesPerSec, ratio);
  channel->format.nAvgBytesPerSec = ScaleByRatio(channel->format.nAvgBytesPerSec, ratio);
  PrepareChannel(channel);
  channel->buffer = CreateStreamBuffer(channel->format, channel->ringBytes);
  if (!channel->buffer) return -1;
  // Has to follow PrepareChannel, which sets the flags to 0.
  channel->flags |= kStreamPlaying;
  if (loop) channel->flags |= kStreamLooping;
  // The buffer and flags stay set on this path; StartStreamOnChannel clears the channel for any
  // result but 1. No stream id has been used up yet.
  if (!FillBuffer(channel)) return 0;
  channel->id = TakeNextStreamId();
  platform::SoundBuffer& buffer = *channel->buffer;
  buffer.SetPan(pan);
  buffer.SetVolume(attenuation);
  buffer.SetCurrentPosition(0);
  buffer.Play();
  return 1;
}

int32_t CStreamControl::FillBuffer(StreamChannel* channel) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  uint32_t bytes1 = 0, bytes2 = 0;
  if (channel->buffer->Lock(0, channel->blockBytes * kFirstFillBlocks, &part1, &bytes1, &part2, &bytes2) !=
      platform::DS_OK)
    return 0;
  // The range starts at 0 and is shorter than the ring, so the lock is not expected to wrap into a
  // second part.
  if (part2 != nullptr) ReportAssertion("lpWrite2 == NULL", __FILE__, __LINE__, nullptr, AssertContext::kNoThrow);
  if (bytes2 != 0) ReportAssertion("dwLen2 == 0", __FILE__, __LINE__, nullptr, AssertContext::kNoThrow);
  ReadPcm(channel, static_cast<uint8_t*>(part1), bytes1);
  channel->writeOffset = bytes1;
  // Playback starts in block 0, so the first refill is due once the cursor passes that block's
  // last byte. The refill then goes to block 4, which keeps the writes well ahead of the cursor.
  channel->refillTrigger = channel->blockBytes - 1;
  channel->bytesPlayed = 0;
  channel->buffer->Unlock(part1, bytes1, nullptr, 0);
  return 1;
}

int32_t CStreamControl::OnChannelEvent(StreamChannel* channel, int32_t event) {
  if (channel->flags & kStreamStopRequested) {
    SilenceAndReleaseChannel(channel);  // may end this control: nothing of it is touched after
    return 1;
  }
  // A looping stream never counts as ended, so its refills keep calling ReadPcm.
  const bool ended = (channel->flags & kStreamEndOfData) && !(channel->flags & kStreamLooping);
  if (event == kStreamBlockPlayed) {
    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    if (channel->buffer->Lock(channel->writeOffset, channel->blockBytes, &part1, &bytes1, &part2, &bytes2) !=
        platform::DS_OK)
      return 0;
    if (ended) {
      // The ring goes on playing until the last data block is through, and without silence here it
      // would repeat old sound.
      std::memset(part1, platform::SilenceByte(channel->format), bytes1);
      if (part2) std::memset(part2, platform::SilenceByte(channel->format), bytes2);
    } else {
      ReadPcm(channel, static_cast<uint8_t*>(part1), bytes1);
      if (part2) ReadPcm(channel, static_cast<uint8_t*>(part2), bytes2);
    }
    channel->buffer->Unlock(part1, bytes1, part2, bytes2);
    // With blocks of 33076 in a ring of 264608, the offset after 231532 is 0 again.
    channel->writeOffset = (channel->writeOffset + channel->blockBytes) % channel->ringBytes;
    return 1;
  }
  if (event == kStreamAllPlayed && ended) SilenceAndReleaseChannel(channel);
  return 1;
}

int32_t CStreamControl::ReleaseChannel(StreamChannel* channel) {
  SilenceAndReleaseChannel(channel);
  return 1;
}

void SilenceAndReleaseChannel(StreamChannel* channel) {
  // A channel without a buffer is already free, so a repeated release does nothing.
  if (!channel->buffer) return;
  channel->buffer->Stop();
  void* part1 = nullptr;
  void* part2 = nullptr;
  uint32_t bytes1 = 0, bytes2 = 0;
  if (channel->buffer->Lock(0, channel->blockBytes * kFirstFillBlocks, &part1, &bytes1, &part2, &bytes2) ==
      platform::DS_OK) {
    std::memset(part1, 0, bytes1);
    if (part2) std::memset(part2, 0, bytes2);
    channel->buffer->Unlock(part1, bytes1, part2, bytes2);
  }
  // Drops the channel's reference to its control, which may destroy the control whose method
  // called this function.
  ClearStreamChannel(*channel, true);
}

std::unique_ptr<platform::SoundBuffer> CreateStreamBuffer(const platform::WAVEFORMATEX& format, uint32_t bytes) {
  std::unique_ptr<platform::SoundBuffer> buffer;
  platform::SoundDevice* device = GetSoundDevice();
  // Without a device the call is treated as a failed creation, so the message box appears for that
  // case too.
  const platform::HRESULT result = device ? device->CreateSoundBuffer({kStreamBufferFlags, bytes, &format}, &buffer)
                                          : platform::DSERR_NODRIVER;
  if (result == platform::DS_OK) return buffer;
  MessageBoxF(nullptr, u"DirectSound",
              u"CreateStreamBuffer(%X)\r\n  wFormatTag=%4X\r\n  nChannels=%d\r\n  nSamplesPerSec=%d\r\n"
              u"  nAvgBytesPerSec=%d\r\n  nBlockAlign=%d\r\n  wBitsPerSample=%d\r\n  cbSize=%d\r\n",
              result, uint32_t{format.wFormatTag}, uint32_t{format.nChannels}, uint32_t{format.nSamplesPerSec},
              uint32_t{format.nAvgBytesPerSec}, uint32_t{format.nBlockAlign}, uint32_t{format.wBitsPerSample},
              uint32_t{format.cbSize});
  return nullptr;
}
