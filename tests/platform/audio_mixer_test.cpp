/*
 * Tests the software mixer by pulling frames from it and comparing samples, play cursors and
 * result codes with values worked out by hand. The helpers build a PCM format, create a buffer in
 * a mixer, fill it through Lock and Unlock, and mix a number of stereo frames. Playback advances
 * only inside Mix, so cursor positions are exact. Sizes, offsets and cursors count bytes, while
 * Mix counts output frames, so expected values often carry a factor of the frame size.
 */
#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace platform;

constexpr uint32_t kStreamFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLPOSITIONNOTIFY |
                                  DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;

// Derives the dependent fields so that they agree: 22050 Hz mono at 16 bits gives 2-byte frames
// and 44100 bytes per second.
WAVEFORMATEX Pcm(uint32_t rate, uint16_t channels, uint16_t bits) {
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  return WAVEFORMATEX{WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

std::unique_ptr<SoundBuffer> MakeBuffer(AudioMixer& mixer, const WAVEFORMATEX& format, uint32_t bytes,
                                        uint32_t flags = kStreamFlags) {
  std::unique_ptr<SoundBuffer> buffer;
  EXPECT_EQ(mixer.CreateBuffer({flags, bytes, &format}, &buffer), DS_OK);
  return buffer;
}

// A range that passes the end of the ring comes back as two parts, so the bytes are split at n1. A
// failed ASSERT leaves only this helper, not the test that called it.
void Write(SoundBuffer& buffer, uint32_t offset, const std::vector<uint8_t>& bytes) {
  void* p1 = nullptr;
  void* p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  ASSERT_EQ(buffer.Lock(offset, static_cast<uint32_t>(bytes.size()), &p1, &n1, &p2, &n2), DS_OK);
  std::memcpy(p1, bytes.data(), n1);
  if (n2) std::memcpy(p2, bytes.data() + n1, n2);
  ASSERT_EQ(buffer.Unlock(p1, n1, p2, n2), DS_OK);
}

// Fills a 16-bit buffer with one value per channel.
void FillConstant(SoundBuffer& buffer, int16_t left, int16_t right) {
  std::vector<uint8_t> bytes(buffer.Size());
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    std::memcpy(&bytes[i], &left, 2);
    std::memcpy(&bytes[i + 2], &right, 2);
  }
  Write(buffer, 0, bytes);
}

std::vector<int16_t> Mix(AudioMixer& mixer, uint32_t frames) {
  // Starts from a value that is not silence, so samples the mixer fails to write show up.
  std::vector<int16_t> out(frames * 2, 12345);
  mixer.Mix(out.data(), frames);
  return out;
}

uint32_t PlayCursor(const SoundBuffer& buffer) {
  uint32_t play = 0, write = 0;
  EXPECT_EQ(buffer.GetCurrentPosition(&play, &write), DS_OK);
  return play;
}

// The cursor is the frames pulled times bufferRate / outputRate, cut to whole frames, times the
// frame size, modulo the ring. In the second case 441 * 22050 / 44100 = 220.5, so it stands at 220
// frames, or 440 bytes.
TEST(AudioMixer, CursorMovesAtTheBuffersOwnRate) {
  struct Case {
    uint32_t outputRate, bufferRate;
    uint16_t channels, bits;
    uint32_t framesPulled, expectedCursor;
  } cases[] = {
      {44100, 44100, 2, 16, 441, 441 * 4},
      {44100, 22050, 1, 16, 441, 220 * 2},  // half a frame left over
      {22050, 44100, 2, 16, 100, 200 * 4},
      {11025, 11025, 1, 8, 1000, 1000},
      {44100, 44100, 1, 16, 70000, (70000 - 65536) * 2},  // round the ring
  };
  for (const Case& c : cases) {
    AudioMixer mixer(c.outputRate);
    // Makes the ring 65536 frames long whatever the format. Only the last case passes its end:
    // 70000 - 65536 = 4464 frames, or 8928 bytes.
    auto buffer = MakeBuffer(mixer, Pcm(c.bufferRate, c.channels, c.bits), 65536u * c.channels * c.bits / 8);
    ASSERT_EQ(buffer->Play(), DS_OK);
    Mix(mixer, c.framesPulled);
    EXPECT_EQ(PlayCursor(*buffer), c.expectedCursor) << c.outputRate << " " << c.bufferRate;
  }
}

TEST(AudioMixer, PlayLoopsRoundTheRingAndStopKeepsTheCursor) {
  AudioMixer mixer(44100);
  auto buffer = MakeBuffer(mixer, Pcm(44100, 2, 16), 400);  // 100 frames
  // Starts at 99 so that the 0 checked below must have been written by GetStatus.
  uint32_t status = 99;
  ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, 0u);
  Mix(mixer, 30);
  EXPECT_EQ(PlayCursor(*buffer), 0u) << "a buffer that does not play keeps still";

  ASSERT_EQ(buffer->Play(), DS_OK);
  ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // 130 frames on a ring of 100 end at frame 30, byte 120.
  Mix(mixer, 130);
  EXPECT_EQ(PlayCursor(*buffer), 30u * 4);
  ASSERT_EQ(buffer->Stop(), DS_OK);
  Mix(mixer, 50);
  EXPECT_EQ(PlayCursor(*buffer), 30u * 4);
  ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, 0u);

  ASSERT_EQ(buffer->SetCurrentPosition(399), DS_OK);  // rounded down to its frame
  EXPECT_EQ(PlayCursor(*buffer), 396u);
  EXPECT_EQ(buffer->SetCurrentPosition(400), DSERR_INVALIDPARAM);
}

TEST(AudioMixer, LockHandsOutACopyThatReachesTheRingAtUnlock) {
  AudioMixer mixer(44100);
  auto buffer = MakeBuffer(mixer, Pcm(44100, 1, 16), 16);
  void* p1 = nullptr;
  void* p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  // Across the end: two parts.
  ASSERT_EQ(buffer->Lock(12, 8, &p1, &n1, &p2, &n2), DS_OK);
  // The ring has 16 bytes, so 8 bytes from offset 12 split into bytes 12 to 15 and bytes 0 to 3.
  EXPECT_EQ(n1, 4u);
  EXPECT_EQ(n2, 4u);
  ASSERT_NE(p2, nullptr);
  void* q1 = nullptr;
  uint32_t m1 = 0;
  EXPECT_EQ(buffer->Lock(0, 2, &q1, &m1, nullptr, nullptr), DSERR_INVALIDCALL) << "one lock at a time";
  const int16_t left = 1000, right = -1000;
  for (int i = 0; i < 2; ++i) {
    std::memcpy(static_cast<uint8_t*>(p1) + 2 * i, &left, 2);
    std::memcpy(static_cast<uint8_t*>(p2) + 2 * i, &right, 2);
  }
  ASSERT_EQ(buffer->Play(), DS_OK);
  // This pull also moves the cursor on to frame 1, which is where the next one starts.
  auto out = Mix(mixer, 1);
  EXPECT_EQ(out[0], 0) << "nothing reaches the ring before Unlock";
  ASSERT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);
  out = Mix(mixer, 8);  // frames 1..7 and 0 again
  // Mono samples go to both channels. Frame 1 holds -1000, frames 2 to 5 are still silent, frames
  // 6 and 7 hold 1000, and frame 0 comes round again with -1000.
  const std::vector<int16_t> expected = {-1000, -1000, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 1000, 1000, 1000, -1000, -1000};
  EXPECT_EQ(out, expected);

  // A lock that fits reads back what the ring holds.
  ASSERT_EQ(buffer->Lock(12, 4, &p1, &n1, &p2, &n2), DS_OK);
  // 12 + 4 ends exactly at the end of the ring, so there is no second part.
  EXPECT_EQ(n2, 0u);
  EXPECT_EQ(p2, nullptr);
  int16_t held[2];
  std::memcpy(held, p1, 4);
  EXPECT_EQ(held[0], 1000);
  // The refused calls leave the lock in place: the third Unlock still succeeds with the same
  // pointer.
  EXPECT_EQ(buffer->Unlock(p2, 0, nullptr, 0), DSERR_INVALIDCALL) << "not the part it handed out";
  EXPECT_EQ(buffer->Unlock(p1, n1 + 2, nullptr, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Unlock(p1, 0, nullptr, 0), DS_OK) << "writing nothing is allowed";

  // The offset must lie below the size of 16, and the length must be from 1 to 16.
  EXPECT_EQ(buffer->Lock(16, 1, &p1, &n1, &p2, &n2), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Lock(0, 17, &p1, &n1, &p2, &n2), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Lock(0, 0, &p1, &n1, &p2, &n2), DSERR_INVALIDPARAM);
}

TEST(AudioMixer, VolumePanAndMasterVolumeScaleTheOutput) {
  struct Case {
    int32_t volume, pan, master;
    // Gains are 10^(value / 2000), so -2000 gives 0.1. A positive pan lowers the left channel and
    // a negative one the right; the master volume lowers both.
    double left, right;  // gains
  } cases[] = {
      {0, 0, 0, 1.0, 1.0},
      {-600, 0, 0, std::pow(10.0, -0.3), std::pow(10.0, -0.3)},
      {0, 2000, 0, 0.1, 1.0},
      {0, -10000, 0, 1.0, 0.0},
      {-10000, 0, 0, 0.0, 0.0},
      {0, 0, -2000, 0.1, 0.1},
  };
  for (const Case& c : cases) {
    AudioMixer mixer(44100);
    mixer.SetMasterVolume(c.master);
    auto buffer = MakeBuffer(mixer, Pcm(44100, 2, 16), 64);
    FillConstant(*buffer, 20000, -20000);
    ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
    ASSERT_EQ(buffer->SetPan(c.pan), DS_OK);
    ASSERT_EQ(buffer->Play(), DS_OK);
    const auto out = Mix(mixer, 4);
    // Samples 6 and 7 are the left and right of the fourth frame. The tolerance of 1 allows for
    // rounding of the scaled value.
    EXPECT_NEAR(out[6], 20000 * c.left, 1.0) << c.volume << " " << c.pan << " " << c.master;
    EXPECT_NEAR(out[7], -20000 * c.right, 1.0) << c.volume << " " << c.pan << " " << c.master;
  }
}

TEST(AudioMixer, BuffersAreSummedClampedAndConverted) {
  AudioMixer mixer(44100);
  auto loud = MakeBuffer(mixer, Pcm(44100, 2, 16), 64);
  FillConstant(*loud, 30000, -30000);
  auto eightBitMono = MakeBuffer(mixer, Pcm(44100, 1, 8), 16);
  // Eight-bit samples are unsigned with silence at 128, so 192 becomes 64 / 128 * 32768 = 16384.
  Write(*eightBitMono, 0, std::vector<uint8_t>(16, 128 + 64));  // +64 of 128: half scale
  ASSERT_EQ(loud->Play(), DS_OK);
  ASSERT_EQ(eightBitMono->Play(), DS_OK);
  auto out = Mix(mixer, 2);
  // The left sum of 30000 + 16384 = 46384 does not fit in 16 bits and stops at 32767. The right
  // sum fits and is kept as it is.
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -30000 + 16384);
  loud.reset();  // a released buffer leaves the mix
  out = Mix(mixer, 1);
  EXPECT_EQ(out[0], 16384);
  EXPECT_EQ(out[1], 16384);
}

TEST(AudioMixer, ABufferAtHalfTheRateIsInterpolated) {
  AudioMixer mixer(44100);
  auto buffer = MakeBuffer(mixer, Pcm(22050, 1, 16), 8);
  std::vector<uint8_t> bytes(8);
  const int16_t samples[4] = {0, 1000, 2000, 3000};
  std::memcpy(bytes.data(), samples, 8);
  Write(*buffer, 0, bytes);
  ASSERT_EQ(buffer->Play(), DS_OK);
  const auto out = Mix(mixer, 8);
  // The cursor moves half a buffer frame per output frame, so odd output frames are the mean of
  // two neighbours. The last lies between 3000 and the first sample of the ring, 0, which gives
  // 1500.
  const std::vector<int16_t> expected = {0, 0, 500, 500, 1000, 1000, 1500, 1500,
                                         2000, 2000, 2500, 2500, 3000, 3000, 1500, 1500};
  EXPECT_EQ(out, expected);
}

TEST(AudioMixer, FrequencyChangesTheRate) {
  AudioMixer mixer(44100);
  auto buffer = MakeBuffer(mixer, Pcm(44100, 2, 16), 4000);
  // Halves the playing rate without touching the format: 100 output frames use up 50 buffer
  // frames, 200 bytes.
  ASSERT_EQ(buffer->SetFrequency(22050), DS_OK);
  ASSERT_EQ(buffer->Play(), DS_OK);
  Mix(mixer, 100);
  EXPECT_EQ(PlayCursor(*buffer), 50u * 4);
  uint32_t frequency = 0;
  ASSERT_EQ(buffer->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
  ASSERT_EQ(buffer->GetFrequency(&frequency), DS_OK);
  EXPECT_EQ(frequency, 44100u);
  // 99 and 200001 lie just outside the accepted range of 100 to 200000 Hz.
  EXPECT_EQ(buffer->SetFrequency(99), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetFrequency(200001), DSERR_INVALIDPARAM);
}

TEST(AudioMixer, ControlsNeedTheirCapabilityAndValuesInRange) {
  AudioMixer mixer(44100);
  // Without the control flags a setter is refused whatever the value, even a pan of 0 that would
  // change nothing.
  auto plain = MakeBuffer(mixer, Pcm(44100, 2, 16), 64, DSBCAPS_STATIC);
  EXPECT_EQ(plain->SetVolume(-100), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(plain->SetPan(0), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(plain->SetFrequency(22050), DSERR_CONTROLUNAVAIL);
  auto full = MakeBuffer(mixer, Pcm(44100, 2, 16), 64);
  EXPECT_EQ(full->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(full->SetVolume(-10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(full->SetPan(10001), DSERR_INVALIDPARAM);
  // Values that are not round check that the getters return exactly what was set, not a number
  // worked back from a gain.
  ASSERT_EQ(full->SetVolume(-299), DS_OK);
  ASSERT_EQ(full->SetPan(-50), DS_OK);
  int32_t volume = 0, pan = 0;
  ASSERT_EQ(full->GetVolume(&volume), DS_OK);
  ASSERT_EQ(full->GetPan(&pan), DS_OK);
  EXPECT_EQ(volume, -299);
  EXPECT_EQ(pan, -50);
}

TEST(AudioMixer, RefusesBuffersItCannotPlay) {
  AudioMixer mixer(44100);
  WAVEFORMATEX good = Pcm(44100, 2, 16);
  WAVEFORMATEX badTag = good;
  badTag.wFormatTag = 3;
  WAVEFORMATEX sixChannels = Pcm(44100, 6, 16);
  WAVEFORMATEX twentyFourBits = Pcm(44100, 2, 24);
  WAVEFORMATEX badAlign = good;
  badAlign.nBlockAlign = 3;
  WAVEFORMATEX slow = Pcm(99, 2, 16);
  WAVEFORMATEX fast = Pcm(200001, 2, 16);
  struct Case {
    uint32_t flags, bytes;
    const WAVEFORMATEX* format;
  } cases[] = {
      {kStreamFlags, 64, nullptr},       {kStreamFlags, 64, &badTag},          {kStreamFlags, 64, &sixChannels},
      {kStreamFlags, 64, &twentyFourBits}, {kStreamFlags, 64, &badAlign},      {kStreamFlags, 64, &slow},
      {kStreamFlags, 64, &fast},         {kStreamFlags, 0, &good},             {kStreamFlags, 2, &good},
      {kStreamFlags, 66, &good},         {kStreamFlags, DSBSIZE_MAX + 1, &good},
      {DSBCAPS_PRIMARYBUFFER, 64, &good},
  };
  for (const Case& c : cases) {
    std::unique_ptr<SoundBuffer> buffer;
    EXPECT_EQ(mixer.CreateBuffer({c.flags, c.bytes, c.format}, &buffer), DSERR_INVALIDPARAM) << c.bytes;
    EXPECT_EQ(buffer, nullptr);
  }
}

TEST(AudioMixer, ABufferMayOutliveItsMixer) {
  auto mixer = std::make_unique<AudioMixer>(44100);
  auto buffer = MakeBuffer(*mixer, Pcm(44100, 2, 16), 64);
  // Play and the buffer's destructor both run after the mixer is gone, so neither may depend on it
  // being alive.
  mixer.reset();
  EXPECT_EQ(buffer->Play(), DS_OK);
  buffer.reset();
}

}  // namespace
