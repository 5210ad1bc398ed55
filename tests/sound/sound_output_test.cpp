// The sound device on a real SDL output: the sound thread keeps the channels fed on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "archive/archive.h"
#include "lib/combase/com_ptr.h"
#include "platform/audio_mixer.h"
#include "platform/file.h"
#include "sound/sound_device.h"
#include "sound/stream/stream_control.h"
#include "sound/stream_channel.h"
#include "sound/support/ogg_fixture.h"
#include "sound/support/sound_session.h"
#include "sound/volume.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "tools/saf_writer.h"

namespace {

using namespace sound_test;
using Clock = std::chrono::steady_clock;

// Waits (at most ten seconds) until done() holds under the sound lock.
template <class Done>
bool WaitFor(Done done) {
  // A steady clock keeps the ten-second limit unaffected by changes to the wall clock.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    {
      // The lock covers the check alone and is released before the sleep. Holding it longer would
      // keep the sound thread from making the progress being waited for.
      std::lock_guard lock(SoundLock());
      if (done()) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(SoundThread, RefillsTheChannelsByItself) {
  platform::ScopedPulledAudio pulled;
  g_streamBlockEighths = kTestBlockEighths;
  testing_support::TempDir dir;
  Tone tone;
  // Eight blocks leave data to read after the four-block first fill, so the refill checked below
  // copies real sound and the stream doesn't end meanwhile.
  tone.frames = kBlockFrames * 8;
  const auto ogg = EncodeTone(tone);
  dir.Write("tone.ogg", std::string(ogg.begin(), ogg.end()));
  SoundConfig config;
  config.highPriority = 1;
  ASSERT_EQ(InitSound(nullptr, &config), 0);
  ASSERT_EQ(InitSound(nullptr, &config), 0) << "a second start replaces the first";
  // The second stream starts after the thread has gone idle with every channel free.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Unlike the SoundSession tests, nothing here holds the sound lock or calls UpdateStreams, so
    // a refill can come from the sound thread alone.
    const int32_t id = PlayStream(nullptr, dir.File("tone.ogg"), 0, 0, 4096, 0, 0);
    ASSERT_NE(id, kNoStream);
    const StreamChannel& channel = *GetStreamChannel(0);
    // Ten frames past the block boundary put the cursor surely inside block 1 and far from block
    // 2, so one refill is due and no second one.
    pulled.Pull(kBlockFrames + 10);
    EXPECT_TRUE(WaitFor([&] { return channel.bytesPlayed == kBlockBytes; }));
    // Four blocks from the first fill and one refill make five. The wait is needed because the
    // thread reacts some time after the pull.
    EXPECT_TRUE(WaitFor([&] { return channel.writeOffset == 5 * kBlockBytes; }));
    StopStream(id);
    // At 10 ms a period this is about five cycles, enough for the thread to find no busy channel
    // before the next round starts a stream.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ShutdownSound();
  // The block size is a global, so the value is put back for the tests that run after this one in
  // the same process.
  g_streamBlockEighths = 4;
}

// End to end on SDL's disk driver: the file holds exactly the decoded stream, at its level.
TEST(SoundOutput, TheDeviceFileHoldsTheDecodedSoundAtTheExpectedLevel) {
  testing_support::TempDir dir;
  // SDL reads both variables when audio is brought up, so they must be set before InitSound and
  // stay in scope until the device is closed.
  const testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  const std::string outputPath = dir.path() + "/output.raw";
  const testing_support::ScopedEnv file("SDL_DISKAUDIOFILE", outputPath.c_str());
  Tone tone;
  tone.frames = 33075;  // 0.75 s
  const auto ogg = EncodeTone(tone);
  const auto decoded = Samples(DecodeAll(ogg));
  std::string error;
  ASSERT_TRUE(saf_writer::WriteArchive(dir.File("sound.saf"), {{u"bgm/tone.ogg", ogg}}, {}, &error)) << error;
  ComPtr<IArchive> archive(OpenSafArchive(dir.File("sound.saf")));
  ASSERT_TRUE(archive);

  SoundConfig config;
  ASSERT_EQ(InitSound(nullptr, &config), 0);
  ASSERT_EQ(IsSoundEnabled(), 1) << "no disk output";
  const int32_t attenuation = VolumeToAttenuation(128);
  ASSERT_EQ(attenuation, -299);
  const int32_t id = PlayStream(archive.get(), u"bgm/tone.ogg", 0, 0, 4096, attenuation, 0);
  ASSERT_NE(id, kNoStream);
  // Shutting down before the stream has ended would cut the recording short and fail the size and
  // content checks below.
  EXPECT_TRUE(WaitFor([&] { return GetStreamState(id) == 0; })) << "the stream never ended";
  ShutdownSound();

  // The file is read after the shutdown, when the device no longer appends to it.
  const auto bytes = platform::ReadFileBytes(dir.File("output.raw"));
  ASSERT_TRUE(bytes);
  const auto heard = Samples(*bytes);
  const float gain = platform::AttenuationToGain(attenuation);
  std::vector<int16_t> expected(decoded.size());
  // The comparison below is exact, so the same float gain and rounding to the nearest integer are
  // applied here sample by sample.
  for (size_t i = 0; i < decoded.size(); ++i)
    expected[i] = static_cast<int16_t>(std::nearbyint(static_cast<float>(decoded[i]) * gain));
  // The stream starts wherever the device was when it was started; find it by its first loud sample.
  const auto loud = [](int16_t s) { return std::abs(s) > 2000; };
  const auto firstHeard = std::find_if(heard.begin(), heard.end(), loud) - heard.begin();
  const auto firstExpected = std::find_if(expected.begin(), expected.end(), loud) - expected.begin();
  ASSERT_LT(firstHeard, static_cast<ptrdiff_t>(heard.size()));
  // If the first loud sample is at 5000 in the file and at 10 in the expected data, the stream
  // began at 4990.
  const ptrdiff_t start = firstHeard - firstExpected;
  // Checked before the next line, where adding an unsigned size would turn a negative start into a
  // huge number.
  ASSERT_GE(start, 0);
  ASSERT_LE(start + expected.size(), heard.size());
  const std::vector<int16_t> played(heard.begin() + start, heard.begin() + start + expected.size());
  EXPECT_EQ(played, expected);
  // An attenuation of -299 is -2.99 dB, and -2.99 / 20 = -0.1495 is the exponent of the amplitude
  // ratio, about 0.709. This checks the level independently of AttenuationToGain.
  EXPECT_NEAR(Rms(played.data(), played.size()), Rms(decoded.data(), decoded.size()) * std::pow(10.0, -0.1495), 1.0);
  for (ptrdiff_t i = 0; i < start; ++i) ASSERT_EQ(heard[i], 0) << "before the stream, sample " << i;
  for (size_t i = start + expected.size(); i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << "after it, sample " << i;
}

}  // namespace
