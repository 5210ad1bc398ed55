#pragma once
// The sound device up on a pulled output, for tests that drive the play cursors themselves. The
// test holds the sound lock throughout, so the sound thread waits and the test alone runs the
// channels' updates, exactly as the thread would after each pull.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio_device.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"
#include "sound/support/ogg_fixture.h"
#include "support/temp_dir.h"

namespace sound_test {

constexpr uint32_t kOutputRate = 44100;
// Blocks of a quarter second: 11025 frames, 44100 bytes of 16-bit stereo at 44100 Hz.
constexpr int32_t kTestBlockEighths = 2;
constexpr uint32_t kBlockFrames = 11025;
constexpr uint32_t kBlockBytes = kBlockFrames * 4;
// The thread's period: 10 ms of output.
constexpr uint32_t kCycleFrames = kOutputRate / 100;

class SoundSession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Moves the output on by frames and lets the channels react once, as one thread cycle would.
  std::vector<int16_t> Advance(uint32_t frames);
  // Advances in thread cycles until frames have been played; what was heard.
  std::vector<int16_t> PlayFor(uint32_t frames);

  // Writes the tone as a file; its decoded PCM into *pcm when asked.
  std::u16string WriteTone(const std::string& name, const Tone& tone, std::vector<uint8_t>* pcm = nullptr);

  // What the channel's ring holds.
  static std::vector<uint8_t> RingBytes(const StreamChannel& channel);

  testing_support::TempDir dir_;
  platform::ScopedPulledAudio pulled_;
};

}  // namespace sound_test
