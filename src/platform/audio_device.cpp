/*
 * Offers a sound device and primary buffer in the manner of DirectSound over an SDL output. SDL's
 * audio callback enters FillFromMixer, which has the device's mixer write 16-bit stereo; the
 * primary buffer's rate and volume act on that same mixer. While a ScopedPulledAudio exists, new
 * devices open no SDL output, and Pull takes samples from the latest of them instead.
 * g_pulledMutex guards the scope count and the pointer to that device.
 */
#include "platform/audio_device.h"

#include <SDL.h>

#include <mutex>

namespace platform {
namespace {

constexpr uint32_t kDefaultRate = 44100;
constexpr uint32_t kOutputChannels = 2;

// The device a test pulls from, and whether new devices are pulled at all.
std::mutex g_pulledMutex;
int g_pulledScopes = 0;
SoundDevice* g_pulledDevice = nullptr;

void FillFromMixer(void* device, Uint8* stream, int bytes) {
  // SDL counts bytes and the mixer counts frames of 2 x 2 bytes, so 4096 bytes are 1024 frames.
  static_cast<SoundDevice*>(device)->Mix(reinterpret_cast<int16_t*>(stream),
                                         static_cast<uint32_t>(bytes) / (kOutputChannels * sizeof(int16_t)));
}

// About 20 ms of frames, as the power of two SDL prefers.
Uint16 CallbackFrames(uint32_t rate) {
  // At 44100 the target is 882 frames, so the doubling stops at 1024, about 23 ms.
  Uint16 frames = 64;
  while (frames < rate / 50) frames = static_cast<Uint16>(frames * 2);
  return frames;
}

}  // namespace

// ---- PrimaryBuffer ----

HRESULT PrimaryBuffer::SetFormat(const WAVEFORMATEX& format) {
  if (!IsPlayablePcmFormat(format)) return DSERR_BADFORMAT;
  // An unchanged rate leaves the open output alone, which avoids a gap in the sound.
  if (format.nSamplesPerSec == device_.mixer_.OutputRate()) return DS_OK;
  device_.mixer_.SetOutputRate(format.nSamplesPerSec);
  // A pulled device has no SDL output to reopen; the mixer's new rate is enough.
  if (device_.pulled_) return DS_OK;
  device_.CloseOutput();
  return device_.OpenOutput(format.nSamplesPerSec);
}

HRESULT PrimaryBuffer::SetVolume(int32_t volume) {
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  device_.mixer_.SetMasterVolume(volume);
  return DS_OK;
}

HRESULT PrimaryBuffer::GetVolume(int32_t* volume) const {
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (!volume) return DSERR_INVALIDPARAM;
  *volume = device_.mixer_.MasterVolume();
  return DS_OK;
}

HRESULT PrimaryBuffer::Play() {
  device_.SetPaused(false);
  return DS_OK;
}

HRESULT PrimaryBuffer::Stop() {
  // On an SDL output the pause stops the callback, so the secondary buffers are not mixed
  // meanwhile either.
  device_.SetPaused(true);
  return DS_OK;
}

// ---- SoundDevice ----

HRESULT CreateSoundDevice(std::unique_ptr<SoundDevice>* device) {
  if (!device) return DSERR_INVALIDPARAM;
  // The caller's old device is destroyed before a new one is made, and after a failure the pointer
  // stays null.
  device->reset();
  std::unique_ptr<SoundDevice> made(new SoundDevice());
  {
    std::lock_guard lock(g_pulledMutex);
    if (g_pulledScopes > 0) {
      made->pulled_ = true;
      // The newest pulled device takes the place of an earlier one as the source for Pull.
      g_pulledDevice = made.get();
      *device = std::move(made);
      return DS_OK;
    }
  }
  // SDL would otherwise turn SIGTERM and SIGINT into events nobody reads, and the program could no
  // longer be ended by a kill or a desktop's log-out.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return DSERR_NODRIVER;
  const HRESULT result = made->OpenOutput(kDefaultRate);
  if (result != DS_OK) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return result;
  }
  *device = std::move(made);
  return DS_OK;
}

SoundDevice::~SoundDevice() {
  if (pulled_) {
    // The lock makes the destruction wait for a Pull under way. The test below keeps an older
    // device from clearing the entry of a newer one.
    std::lock_guard lock(g_pulledMutex);
    if (g_pulledDevice == this) g_pulledDevice = nullptr;
    return;
  }
  CloseOutput();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

HRESULT SoundDevice::OpenOutput(uint32_t rate) {
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(rate);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = CallbackFrames(rate);
  wanted.callback = FillFromMixer;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts our format to the hardware's.
  output_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (output_ == 0) return DSERR_NODRIVER;
  mixer_.SetOutputRate(rate);
  // SDL opens a device paused. running_ outlasts the output, so one reopened for a new rate takes
  // up the earlier state.
  SDL_PauseAudioDevice(output_, running_ ? 0 : 1);
  return DS_OK;
}

void SoundDevice::CloseOutput() {
  // Closing waits for a callback under way, so the mixer is never used after this.
  if (output_ != 0) SDL_CloseAudioDevice(output_);
  // Zero means no output; SetPaused and a second CloseOutput then leave SDL alone.
  output_ = 0;
}

void SoundDevice::SetPaused(bool paused) {
  running_ = !paused;
  if (output_ != 0) SDL_PauseAudioDevice(output_, paused ? 1 : 0);
}

HRESULT SoundDevice::SetCooperativeLevel(WindowHandle, uint32_t level) {
  // The window is ignored and the level is not stored; just its range is checked.
  return level >= DSSCL_NORMAL && level <= DSSCL_WRITEPRIMARY ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT SoundDevice::CreatePrimaryBuffer(const SoundBufferDesc& desc, std::unique_ptr<PrimaryBuffer>* primary) {
  if (!primary) return DSERR_INVALIDPARAM;
  primary->reset();
  // The description must ask for a primary buffer, may add volume control and nothing else, and
  // must bring neither size nor format, which is set through SetFormat.
  if (!(desc.flags & DSBCAPS_PRIMARYBUFFER) || (desc.flags & ~(DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME)) != 0 ||
      desc.bufferBytes != 0 || desc.format != nullptr)
    return DSERR_INVALIDPARAM;
  primary->reset(new PrimaryBuffer(*this, desc.flags));
  return DS_OK;
}

HRESULT SoundDevice::CreateSoundBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>* buffer) {
  return mixer_.CreateBuffer(desc, buffer);
}

void SoundDevice::Mix(int16_t* out, uint32_t frames) { mixer_.Mix(out, frames); }

// ---- ScopedPulledAudio ----

ScopedPulledAudio::ScopedPulledAudio() {
  std::lock_guard lock(g_pulledMutex);
  // A count lets scopes nest: when an inner one ends, 2 falls to 1 and new devices are still
  // pulled.
  ++g_pulledScopes;
}

ScopedPulledAudio::~ScopedPulledAudio() {
  std::lock_guard lock(g_pulledMutex);
  --g_pulledScopes;
}

std::vector<int16_t> ScopedPulledAudio::Pull(uint32_t frames) {
  // Starts as zeros, so without a pulled device the caller gets silence of full length: 100 frames
  // give 200 samples.
  std::vector<int16_t> out(size_t{frames} * kOutputChannels, 0);
  std::lock_guard lock(g_pulledMutex);
  if (g_pulledDevice) g_pulledDevice->Mix(out.data(), frames);
  return out;
}

}  // namespace platform
