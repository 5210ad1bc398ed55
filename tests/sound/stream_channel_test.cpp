/*
 * Drives the stream channels step by step and checks their bookkeeping together with the sound
 * that comes out. Most tests start a stream, move the output on with Advance or PlayFor, and
 * compare the ring, the offsets or the samples heard with the PCM decoded from the same tone. The
 * fixture holds the sound lock, so a channel's fields can be read and set directly between steps.
 * The last tests do without the fixture and cover the device's own start, failure and process
 * exit.
 */
#include "sound/stream_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/message_box.h"
#include "sound/sound_device.h"
#include "sound/stream/stream_control.h"
#include "sound/support/ogg_fixture.h"
#include "sound/support/sound_session.h"

namespace {

using namespace sound_test;

Tone Frames(uint32_t frames) {
  Tone tone;
  tone.frames = frames;
  return tone;
}

class StreamChannels : public SoundSession {};

TEST_F(StreamChannels, TheFirstFillHoldsFourBlocksAndEachBlockPlayedIsRefilledOnce) {
  std::vector<uint8_t> pcm;
  // Twelve blocks are more than the ring's eight, so neither the end of the stream nor a loop
  // plays a part here.
  const auto path = WriteTone("long.ogg", Frames(kBlockFrames * 12), &pcm);
  const int32_t id = PlayStream(nullptr, path, 0, 0, 4096, 0, 0);
  ASSERT_NE(id, kNoStream);
  StreamChannel& channel = *GetStreamChannel(0);
  EXPECT_EQ(channel.blockBytes, kBlockBytes);
  EXPECT_EQ(channel.ringBytes, 8 * kBlockBytes);
  EXPECT_EQ(channel.totalBytes, pcm.size());
  EXPECT_EQ(channel.writeOffset, 4 * kBlockBytes);
  // The trigger is the last byte of the block being played: 44100 - 1 = 44099. A cursor beyond it
  // has finished that block.
  EXPECT_EQ(channel.refillTrigger, kBlockBytes - 1);
  EXPECT_EQ(channel.flags, kStreamPlaying);
  auto ring = RingBytes(channel);
  EXPECT_EQ(Slice(ring, 0, 4 * kBlockBytes), Slice(pcm, 0, 4 * kBlockBytes));
  // The half of the ring not yet filled must hold silence, which is zero for 16-bit samples.
  EXPECT_EQ(Slice(ring, 4 * kBlockBytes, 4 * kBlockBytes), std::vector<uint8_t>(4 * kBlockBytes, 0));

  // The cursor still in block 0: nothing; on its first frame of block 1: block 4 is written.
  Advance(kBlockFrames - 1);
  // After 11024 frames the cursor is at byte 44096, still short of the trigger at 44099.
  EXPECT_EQ(channel.bytesPlayed, 0u);
  // One more frame of four bytes brings the cursor to 44100, past the trigger.
  Advance(1);
  EXPECT_EQ(channel.bytesPlayed, kBlockBytes);
  EXPECT_EQ(channel.writeOffset, 5 * kBlockBytes);
  EXPECT_EQ(channel.refillTrigger, 2 * kBlockBytes - 1);
  ring = RingBytes(channel);
  // The refill lands in ring block 4 and carries on with stream block 4, leaving no gap after the
  // first fill.
  EXPECT_EQ(Slice(ring, 4 * kBlockBytes, kBlockBytes), Slice(pcm, 4 * kBlockBytes, kBlockBytes));
  Advance(kBlockFrames / 2);
  EXPECT_EQ(channel.bytesPlayed, kBlockBytes) << "one refill per block";

  // A cursor that ran more than a block past the trigger raises nothing until it comes round.
  Advance(2 * kBlockFrames);
  // The cursor is now about 3.5 blocks in and the trigger at the end of block 1, so it is about
  // 1.5 blocks past. The counters therefore stay as they were.
  EXPECT_EQ(channel.bytesPlayed, kBlockBytes);
  EXPECT_EQ(channel.writeOffset, 5 * kBlockBytes);
}

// What comes out of the device is the stream, joined to its start with no gap and no repeat for
// a loop of any length, the shorter than the first fill included.
TEST_F(StreamChannels, ALoopingStreamPlaysSeamlessly) {
  // The lengths are 0.6, 2.5, 4 and 5 blocks: shorter than one block, ending inside the first
  // fill, exactly as long as it, and longer.
  for (uint32_t frames : {kBlockFrames * 6 / 10, kBlockFrames * 5 / 2, kBlockFrames * 4, kBlockFrames * 5}) {
    std::vector<uint8_t> pcm;
    const auto path = WriteTone("loop.ogg", Frames(frames), &pcm);
    const auto expected = Samples(pcm);
    const int32_t id = PlayStream(nullptr, path, 1, 1, 4096, 0, 0);
    ASSERT_NE(id, kNoStream);
    // Fourteen blocks take the cursor round the eight-block ring and repeat even the longest loop
    // more than twice, so both the ring's wrap and the loop's joint are heard.
    const auto heard = PlayFor(kBlockFrames * 14);
    for (size_t i = 0; i < heard.size(); ++i)
      ASSERT_EQ(heard[i], expected[i % expected.size()]) << "sample " << i << " of a loop of " << frames;
    EXPECT_EQ(IsStreamPlaying(id), 1);
    StopStream(id);
    EXPECT_EQ(IsStreamPlaying(id), 0);
  }
}

// A stream played once is heard whole, then silence; its channel is released once the blocks
// counted as played reach its length, so the silence after its end plays out first.
TEST_F(StreamChannels, AStreamThatEndsReleasesItsChannel) {
  // The lengths are 1.5, 4 and 6.3 blocks, so the end falls inside the first fill, at its edge,
  // and in a later refill.
  for (uint32_t frames : {kBlockFrames * 3 / 2, kBlockFrames * 4, kBlockFrames * 63 / 10}) {
    std::vector<uint8_t> pcm;
    const auto path = WriteTone("once.ogg", Frames(frames), &pcm);
    const auto expected = Samples(pcm);
    const int32_t id = PlayStream(nullptr, path, 2, 0, 4096, 0, 0);
    ASSERT_NE(id, kNoStream);
    // Rounds up to whole blocks: 16537 frames are 1.5 blocks and count as 2, while 44100 frames
    // are exactly 4.
    const uint32_t blocks = (frames + kBlockFrames - 1) / kBlockFrames;
    std::vector<int16_t> heard;
    uint32_t played = 0;
    // The limit of 20 blocks ends the loop if the stream never finishes. The checks after it then
    // fail, and the test doesn't hang.
    while (GetStreamState(id) == 1 && played < kBlockFrames * 20) {
      const auto out = Advance(kCycleFrames);
      heard.insert(heard.end(), out.begin(), out.end());
      played += kCycleFrames;
    }
    // Released in the cycle in which the cursor enters the block after the last one of data.
    EXPECT_GE(played, blocks * kBlockFrames) << frames;
    // For the shortest stream the release must come after at least 22050 frames and before 22050 +
    // 441, so within one cycle.
    EXPECT_LT(played, blocks * kBlockFrames + kCycleFrames) << frames;
    for (size_t i = 0; i < heard.size(); ++i)
      ASSERT_EQ(heard[i], i < expected.size() ? expected[i] : 0) << "sample " << i << " of " << frames;
    const StreamChannel& channel = *GetStreamChannel(2);
    // The release resets the channel's buffer, control, id and flags, which marks it free for the
    // next stream.
    EXPECT_EQ(channel.buffer, nullptr);
    EXPECT_EQ(channel.control, nullptr);
    EXPECT_EQ(channel.id.load(), kNoStream);
    EXPECT_EQ(channel.flags, 0u);
  }
}

TEST_F(StreamChannels, IdsAndBusyAndFreeChannels) {
  const auto path = WriteTone("tone.ogg", Frames(kBlockFrames * 6));
  int32_t ids[kStreamChannelCount];
  // Index -1 asks for the first free channel, so filling them in turn gives channel i the stream
  // started in round i.
  for (int32_t i = 0; i < kStreamChannelCount; ++i) {
    ids[i] = PlayStream(nullptr, path, -1, 1, 4096, 0, 0);  // the first free channel
    ASSERT_NE(ids[i], kNoStream);
    EXPECT_EQ(GetStreamChannelId(i), ids[i]);
    if (i > 0) {
      EXPECT_EQ(ids[i], StreamIdAfter(ids[i - 1]));
    }
  }
  EXPECT_EQ(PlayStream(nullptr, path, -1, 1, 4096, 0, 0), kNoStream) << "every channel busy";
  EXPECT_EQ(PlayStream(nullptr, path, 2, 1, 4096, 0, 0), kNoStream) << "a busy channel";
  EXPECT_EQ(GetStreamChannelId(2), ids[2]);
  EXPECT_EQ(IsStreamPlaying(ids[2]), 1);
  // Index -1 has a meaning of its own, so -2 stands for the negative indices that are refused, and
  // 4 is the first one past the end.
  for (int32_t index : {4, -2, 1000})
    EXPECT_EQ(PlayStream(nullptr, path, index, 1, 4096, 0, 0), kNoStream) << index;
  EXPECT_EQ(GetStreamChannelId(4), kNoStream);
  EXPECT_EQ(GetStreamChannelId(-1), kNoStream);
  // Indices out of range must do nothing. The check further down that streams 0, 2 and 3 still
  // play would show a wrong stop.
  StopStreamChannel(4);
  StopStreamChannel(-1);

  StopStream(ids[1]);
  EXPECT_EQ(GetStreamChannelId(1), kNoStream);
  EXPECT_EQ(IsStreamPlaying(ids[1]), 0);
  StopStream(ids[1]);  // finished: nothing
  StopStream(kNoStream);
  for (int32_t i : {0, 2, 3}) EXPECT_EQ(IsStreamPlaying(ids[i]), 1);
  // Channel 1 is the one free channel, so the search must find it between busy ones.
  const int32_t again = PlayStream(nullptr, path, -1, 1, 4096, 0, 0);
  EXPECT_EQ(GetStreamChannelId(1), again);
  // The new id follows ids[3] directly, so the refused starts above used up no id.
  EXPECT_EQ(again, StreamIdAfter(ids[3]));
  StopStreamChannel(3);
  EXPECT_EQ(GetStreamChannelId(3), kNoStream);

  // Channel 3 was freed just before, so these two starts fail because of the file and not because
  // the channel is busy.
  EXPECT_EQ(PlayStream(nullptr, dir_.File("missing.ogg"), 3, 1, 4096, 0, 0), kNoStream);
  dir_.Write("bad.ogg", "OggS but not really an Ogg Vorbis stream at all");
  EXPECT_EQ(PlayStream(nullptr, dir_.File("bad.ogg"), 3, 1, 4096, 0, 0), kNoStream);
  EXPECT_EQ(GetStreamChannel(3)->buffer, nullptr);
}

// Ids stay in the non-negative half of int32_t. After 0x7FFFFFFF the count goes back to 0, because
// adding one would overflow.
TEST(StreamIds, CountOnAndWrapToZero) {
  EXPECT_EQ(StreamIdAfter(0), 1);
  EXPECT_EQ(StreamIdAfter(0x7FFFFFFE), 0x7FFFFFFF);
  EXPECT_EQ(StreamIdAfter(0x7FFFFFFF), 0);
}

TEST_F(StreamChannels, VolumePanAndFrequencyRatio) {
  std::vector<uint8_t> pcm;
  const auto path = WriteTone("tone.ogg", Frames(kBlockFrames * 6), &pcm);
  const auto expected = Samples(pcm);
  // Two samples per frame make this the first block of the stream, the same stretch that
  // PlayFor(kBlockFrames) returns below.
  const double full = Rms(expected.data(), kBlockFrames * 2);

  const int32_t quiet = PlayStream(nullptr, path, 0, 1, 4096, -600, 0);
  auto heard = PlayFor(kBlockFrames);
  // A volume of -600 is -6 dB, and 10^(-6/20) = 10^-0.3, about half the amplitude. The small
  // tolerance leaves room for rounding each sample.
  EXPECT_NEAR(Rms(heard.data(), heard.size()), full * std::pow(10.0, -0.3), full * 0.002);
  EXPECT_EQ(SetStreamVolume(quiet, -10000), 1);
  heard = PlayFor(kCycleFrames);
  // At -10000 the output must be exactly zero, not merely very quiet.
  EXPECT_EQ(Rms(heard.data(), heard.size()), 0.0);
  EXPECT_EQ(SetStreamVolume(12345, 0), 0) << "no channel has that id";
  EXPECT_EQ(SetStreamVolume(kNoStream, 0), 0);
  StopStream(quiet);

  const int32_t left = PlayStream(nullptr, path, 0, 1, 4096, 0, -10000);
  heard = PlayFor(kCycleFrames);
  // With a stride of 2, starting at sample 0 measures the left channel and starting at sample 1
  // the right. The count is one less for the right so that the loop stays inside the buffer.
  EXPECT_GT(Rms(heard.data(), heard.size(), 2), 0.0);
  EXPECT_EQ(Rms(heard.data() + 1, heard.size() - 1, 2), 0.0) << "panned hard left";
  StopStream(left);

  // Ratio 2048: half the rate and byte rate, so half the speed; the block keeps the stream's rate.
  PlayStream(nullptr, path, 0, 1, 2048, 0, 0);
  const StreamChannel& channel = *GetStreamChannel(0);
  // A ratio of 4096 plays at the stream's own rate, so 2048 gives 44100 / 2 = 22050 frames, or
  // 88200 bytes, a second.
  EXPECT_EQ(channel.format.nSamplesPerSec, 22050u);
  EXPECT_EQ(channel.format.nAvgBytesPerSec, 88200u);
  EXPECT_EQ(channel.blockBytes, kBlockBytes);
  Advance(2 * kBlockFrames);
  // Two blocks of output time at half speed use up one block of the stream, so the cursor is at
  // 44100 and not 88200.
  EXPECT_EQ(channel.lastPlayCursor, kBlockBytes);
}

TEST_F(StreamChannels, AStopRequestWinsOverAPendingRefillAndLoopsIgnoreTheEndEvent) {
  const auto path = WriteTone("tone.ogg", Frames(kBlockFrames * 2));
  const int32_t id = PlayStream(nullptr, path, 0, 1, 4096, 0, 0);
  StreamChannel* channel = GetStreamChannel(0);
  // The callback is called directly, as if the event had been raised. It returns 1 for an event it
  // accepts, even though a loop goes on unchanged.
  EXPECT_EQ(StreamChannelCallback(channel, kStreamAllPlayed), 1);
  EXPECT_EQ(GetStreamChannelId(0), id) << "a loop has no end";
  // The flag is set by hand so that the next block event finds both a stop and a refill due. The
  // stop must win: the channel is released and not filled again.
  channel->flags |= kStreamStopRequested;
  EXPECT_EQ(StreamChannelCallback(channel, kStreamBlockPlayed), 1);
  EXPECT_EQ(channel->buffer, nullptr);
  EXPECT_EQ(GetStreamChannelId(0), kNoStream);
  // The channel object outlives its stream, so the pointer is still valid. With its control gone,
  // the callback returns 0.
  EXPECT_EQ(StreamChannelCallback(channel, kStreamBlockPlayed), 0) << "no control";
}

// An error that reaches the entry point ends the process with sound still up: it must end with
// its exit code, not abort on the running sound thread.
TEST(SoundDeviceDeathTest, TheProcessEndsWithItsCodeWhileSoundIsUp) {
  // The threadsafe style runs the test binary again for the child process. A plain fork would be
  // unreliable here because the code under test starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit code 3 tells a failed sound start from the expected 1. std::exit destroys static objects
  // but not these locals, so it runs while the output and the sound thread are still up.
  EXPECT_EXIT(
      {
        platform::ScopedPulledAudio pulled;
        SoundConfig config;
        if (InitSound(nullptr, &config) != 0 || !IsSoundEnabled()) std::exit(3);
        std::exit(1);
      },
      testing::ExitedWithCode(1), "");
}

// Turning sound off isn't an error: InitSound still returns 0, and the other calls may be made as
// usual, with starts giving kNoStream.
TEST(SoundDevice, WithSoundOffEverythingIsSilent) {
  SoundConfig config;
  config.enable = 0;
  EXPECT_EQ(InitSound(nullptr, &config), 0);
  EXPECT_EQ(IsSoundEnabled(), 0);
  EXPECT_EQ(PlayStream(nullptr, u"whatever.ogg", 0, 0, 4096, 0, 0), kNoStream);
  EXPECT_EQ(GetStreamChannelId(0), kNoStream);
  SetMasterVolume(-100);
  ShutdownSound();
}

TEST(SoundDevice, ASetUpFailureShowsItsBoxAndKeepsNothing) {
  platform::ScopedPulledAudio pulled;
  // Each config spoils one setting and keeps the defaults for the rest, so the box names the step
  // that failed.
  SoundConfig badLevel;
  badLevel.cooperativeLevel = 0;
  SoundConfig badFormat;
  badFormat.channels = 6;
  struct Case {
    const SoundConfig* config;
    const char16_t* text;
  } cases[] = {{&badLevel, u"SetCooperativeLevel(80070057)"}, {&badFormat, u"SetPrimaryFormat(88780064)"}};
  for (const Case& c : cases) {
    // Clearing the log for each case makes the count of one below refer to this case alone.
    platform::ClearMessageBoxLog();
    EXPECT_NE(InitSound(nullptr, c.config), 0);
    EXPECT_EQ(IsSoundEnabled(), 0);
    const auto log = platform::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, u"DirectSound");
    EXPECT_EQ(log[0].text, c.text);
    // One stereo frame is two samples, and both are zero because the failed start left nothing
    // feeding the output.
    EXPECT_EQ(pulled.Pull(1), std::vector<int16_t>(2, 0)) << "no device left";
    // ShutdownSound may also follow a start that failed.
    ShutdownSound();
  }
}

}  // namespace
