#pragma once
// The sound output device: one SDL audio device fed by our mixer of secondary buffers. The device's
// callback only asks the mixer for frames; it never waits for the engine's sound lock.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_format.h"
#include "platform/audio_mixer.h"
#include "platform/window_handle.h"

namespace platform {

class SoundDevice;

// The device's output format and master volume. The output is always mixed as 16-bit stereo; the
// format sets its rate.
class PrimaryBuffer {
 public:
  HRESULT SetFormat(const WAVEFORMATEX& format);
  HRESULT SetVolume(int32_t volume);
  HRESULT GetVolume(int32_t* volume) const;
  // Starts and stops the output; the secondary buffers move only while it runs.
  HRESULT Play();
  HRESULT Stop();

 private:
  friend class SoundDevice;
  PrimaryBuffer(SoundDevice& device, uint32_t flags) : device_(device), flags_(flags) {}
  SoundDevice& device_;
  const uint32_t flags_;
};

class SoundDevice {
 public:
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Any of the DSSCL_ levels; the output is shared with other programs whatever the level.
  HRESULT SetCooperativeLevel(WindowHandle window, uint32_t level);
  // desc must ask for DSBCAPS_PRIMARYBUFFER, no bytes and no format. The device must outlive it.
  HRESULT CreatePrimaryBuffer(const SoundBufferDesc& desc, std::unique_ptr<PrimaryBuffer>* primary);
  HRESULT CreateSoundBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>* buffer);

  // The pull entry point: what the device would play next, moving every buffer's cursor.
  void Mix(int16_t* out, uint32_t frames);

 private:
  friend class PrimaryBuffer;
  friend HRESULT CreateSoundDevice(std::unique_ptr<SoundDevice>* device);
  SoundDevice() = default;

  HRESULT OpenOutput(uint32_t rate);
  void CloseOutput();
  void SetPaused(bool paused);

  AudioMixer mixer_{44100};
  uint32_t output_ = 0;  // the SDL device, 0 when there is none (pulled by a test)
  bool pulled_ = false;
  bool running_ = false;
};

// Opens the default output device. DSERR_NODRIVER when there is none: the caller then runs silent.
HRESULT CreateSoundDevice(std::unique_ptr<SoundDevice>* device);

// For tests: while one lives, new sound devices open no output and their buffers move only when
// Pull is called.
class ScopedPulledAudio {
 public:
  ScopedPulledAudio();
  ~ScopedPulledAudio();
  ScopedPulledAudio(const ScopedPulledAudio&) = delete;
  ScopedPulledAudio& operator=(const ScopedPulledAudio&) = delete;

  // frames of 16-bit stereo from the device made while this lived; silence when there is none.
  std::vector<int16_t> Pull(uint32_t frames);
};

}  // namespace platform
