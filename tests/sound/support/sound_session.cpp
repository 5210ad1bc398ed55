/*
 * Brings sound up for each test with short blocks and then keeps the sound lock until the test is
 * over. Advance is the basic step, pulling output and then updating the channels, and PlayFor
 * repeats it in steps of one thread cycle.
 */
#include "sound/support/sound_session.h"

#include <cstring>

#include "sound/stream/stream_control.h"

namespace sound_test {

void SoundSession::SetUp() {
  g_streamBlockEighths = kTestBlockEighths;
  SoundConfig config;
  config.sampleRate = kOutputRate;
  ASSERT_EQ(InitSound(nullptr, &config), 0);
  ASSERT_EQ(IsSoundEnabled(), 1);
  // Taken after InitSound has started everything. From here the sound thread can't update channels
  // between two steps of a test.
  LockSound();
}

void SoundSession::TearDown() {
  for (int32_t i = 0; i < kStreamChannelCount; ++i) StopStreamChannel(i);
  // The channels are stopped while the lock is still held. It is released before the shutdown so
  // that the sound thread isn't left waiting for it.
  UnlockSound();
  ShutdownSound();
  g_streamBlockEighths = 4;
}

std::vector<int16_t> SoundSession::Advance(uint32_t frames) {
  // The pull comes first because it moves the play cursors to which UpdateStreams then reacts.
  std::vector<int16_t> out = pulled_.Pull(frames);
  UpdateStreams();
  return out;
}

std::vector<int16_t> SoundSession::PlayFor(uint32_t frames) {
  std::vector<int16_t> heard;
  for (uint32_t done = 0; done < frames;) {
    // The last step is cut to fit: 1000 frames are played as 441, 441 and 118.
    const uint32_t n = std::min(kCycleFrames, frames - done);
    const auto out = Advance(n);
    heard.insert(heard.end(), out.begin(), out.end());
    done += n;
  }
  return heard;
}

std::u16string SoundSession::WriteTone(const std::string& name, const Tone& tone, std::vector<uint8_t>* pcm) {
  const std::vector<uint8_t> ogg = EncodeTone(tone);
  if (pcm) *pcm = DecodeAll(ogg);
  dir_.Write(name, std::string(ogg.begin(), ogg.end()));
  return dir_.File(name);
}

std::vector<uint8_t> SoundSession::RingBytes(const StreamChannel& channel) {
  platform::SoundBuffer& buffer = *channel.buffer;
  void* part1 = nullptr;
  uint32_t bytes1 = 0;
  std::vector<uint8_t> bytes(buffer.Size());
  // Locking the whole buffer from offset 0 can't wrap, so one part covers it and no second is
  // asked for.
  EXPECT_EQ(buffer.Lock(0, buffer.Size(), &part1, &bytes1, nullptr, nullptr), platform::DS_OK);
  std::memcpy(bytes.data(), part1, bytes1);
  // Zero bytes written, as the ring was merely read.
  EXPECT_EQ(buffer.Unlock(part1, 0, nullptr, 0), platform::DS_OK);
  return bytes;
}

}  // namespace sound_test
