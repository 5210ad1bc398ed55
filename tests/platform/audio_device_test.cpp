/*
 * Exercises the sound device in two ways. Under ScopedPulledAudio the test itself asks for frames,
 * so cursor positions and sample values can be checked exactly; with SDL's dummy driver the output
 * runs on its own clock, so the test can only wait for movement. A primary buffer sets the output
 * format and master volume, and the sound buffers are mixed into it. The last test opens the
 * device in child processes and checks how they die.
 */
#include "platform/audio_device.h"

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using namespace platform;

// The derived fields must agree: 2 channels of 16 bits make a 4-byte frame, and 44100 * 4 gives
// 176400 bytes per second.
constexpr WAVEFORMATEX kStereo44k = {WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};

std::unique_ptr<PrimaryBuffer> MakePrimary(SoundDevice& device) {
  std::unique_ptr<PrimaryBuffer> primary;
  EXPECT_EQ(device.CreatePrimaryBuffer({DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME, 0, nullptr}, &primary), DS_OK);
  return primary;
}

// Makes one second of sound with the same value in both channels. Locking the whole ring from
// offset 0 cannot wrap, so the pointers for a second part may be null.
std::unique_ptr<SoundBuffer> MakeConstantBuffer(SoundDevice& device, int16_t value) {
  std::unique_ptr<SoundBuffer> buffer;
  EXPECT_EQ(device.CreateSoundBuffer({DSBCAPS_CTRLVOLUME, 44100 * 4, &kStereo44k}, &buffer), DS_OK);
  void* p1 = nullptr;
  uint32_t n1 = 0;
  EXPECT_EQ(buffer->Lock(0, buffer->Size(), &p1, &n1, nullptr, nullptr), DS_OK);
  for (uint32_t i = 0; i < n1; i += 2) std::memcpy(static_cast<uint8_t*>(p1) + i, &value, 2);
  EXPECT_EQ(buffer->Unlock(p1, n1, nullptr, 0), DS_OK);
  return buffer;
}

TEST(SoundDevice, APulledDeviceMovesOnlyWhenPulled) {
  ScopedPulledAudio pulled;
  std::unique_ptr<SoundDevice> device;
  ASSERT_EQ(CreateSoundDevice(&device), DS_OK);
  EXPECT_EQ(device->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
  EXPECT_EQ(device->SetCooperativeLevel(nullptr, 0), DSERR_INVALIDPARAM);
  auto primary = MakePrimary(*device);
  const WAVEFORMATEX half = {WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
  ASSERT_EQ(primary->SetFormat(half), DS_OK);
  ASSERT_EQ(primary->SetVolume(-600), DS_OK);
  auto buffer = MakeConstantBuffer(*device, 10000);
  ASSERT_EQ(buffer->Play(), DS_OK);

  const auto out = pulled.Pull(100);  // 100 frames at 22050 Hz: 200 frames of the 44100 Hz buffer
  uint32_t play = 0;
  ASSERT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
  EXPECT_EQ(play, 200u * 4);
  // Volumes are hundredths of a decibel: -600 gives 10^(-600/2000) = 0.5012, and 10000 * 0.5012
  // rounds to 5012.
  EXPECT_EQ(out[0], 5012) << "the master volume applies";

  // The device goes first while its buffer is still alive, so this order also covers a buffer that
  // outlasts its device.
  device.reset();
  buffer.reset();
  EXPECT_EQ(pulled.Pull(1), std::vector<int16_t>(2, 0)) << "no device: silence";
}

TEST(SoundDevice, ThePrimaryBufferChecksWhatItIsAskedFor) {
  ScopedPulledAudio pulled;
  std::unique_ptr<SoundDevice> device;
  ASSERT_EQ(CreateSoundDevice(&device), DS_OK);
  std::unique_ptr<PrimaryBuffer> primary;
  // One rule broken per call: the primary flag missing, a size other than 0, a format given at
  // creation.
  EXPECT_EQ(device->CreatePrimaryBuffer({DSBCAPS_CTRLVOLUME, 0, nullptr}, &primary), DSERR_INVALIDPARAM);
  EXPECT_EQ(device->CreatePrimaryBuffer({DSBCAPS_PRIMARYBUFFER, 64, nullptr}, &primary), DSERR_INVALIDPARAM);
  EXPECT_EQ(device->CreatePrimaryBuffer({DSBCAPS_PRIMARYBUFFER, 0, &kStereo44k}, &primary), DSERR_INVALIDPARAM);
  ASSERT_EQ(device->CreatePrimaryBuffer({DSBCAPS_PRIMARYBUFFER, 0, nullptr}, &primary), DS_OK);
  EXPECT_EQ(primary->SetVolume(-100), DSERR_CONTROLUNAVAIL);
  WAVEFORMATEX bad = kStereo44k;
  bad.nChannels = 3;
  EXPECT_EQ(primary->SetFormat(bad), DSERR_BADFORMAT);
}

// The real output, on SDL's dummy driver: the cursor moves by itself, in real time.
TEST(SoundDevice, TheOutputDeviceMovesTheCursorInRealTime) {
  // SDL reads this variable when its audio starts, so it must be set before the device is created.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<SoundDevice> device;
  ASSERT_EQ(CreateSoundDevice(&device), DS_OK);
  auto primary = MakePrimary(*device);
  ASSERT_EQ(primary->SetFormat(kStereo44k), DS_OK);
  auto buffer = MakeConstantBuffer(*device, 1000);
  ASSERT_EQ(buffer->Play(), DS_OK);
  uint32_t play = 0;
  ASSERT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
  EXPECT_EQ(play, 0u) << "nothing moves before the primary buffer plays";
  ASSERT_EQ(primary->Play(), DS_OK);
  // The deadline only stops a stuck cursor from hanging the test; normally the loop ends at the
  // first movement.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (play == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
  }
  EXPECT_GT(play, 0u);
  ASSERT_EQ(primary->Stop(), DS_OK);
}

// Opening the output must not take the termination signals from the program: a desktop's log-out
// or a plain kill ends it as it ends any other program.
TEST(SoundDeviceDeathTest, TheTerminationSignalsStillEndTheProgram) {
  // The threadsafe style runs the test program afresh for the child, so threads left by earlier
  // tests cannot disturb it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGTERM, SIGINT}) {
    // Only death by the signal itself passes. A signal that is swallowed lets the child reach exit
    // code 0, and a device that fails to open gives 2. The default action is restored first, so a
    // handler found later can only come from opening the device.
    EXPECT_EXIT(
        {
          std::signal(signal, SIG_DFL);
          setenv("SDL_AUDIODRIVER", "dummy", 1);
          std::unique_ptr<SoundDevice> device;
          if (CreateSoundDevice(&device) != DS_OK) std::_Exit(2);
          std::raise(signal);
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          std::_Exit(0);
        },
        testing::KilledBySignal(signal), "")
        << "signal " << signal;
  }
}

}  // namespace
