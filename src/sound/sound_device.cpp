/*
 * Brings the sound output up in a fixed order (device, cooperative level, primary buffer, format,
 * thread) and takes it down again. The enabled flag is the shared gate: it is set once every
 * fallible step has succeeded, and GetSoundDevice answers null while it is clear. A failure on the
 * way releases whatever was already made.
 */
#include "sound/sound_device.h"

#include <atomic>
#include <memory>

#include "lib/text_util.h"
#include "sound/sound_thread.h"
#include "sound/stream_channel.h"
#include "sound/wave_slot.h"

namespace {

std::unique_ptr<platform::SoundDevice> g_device;
std::unique_ptr<platform::PrimaryBuffer> g_primary;
std::atomic<int32_t> g_enabled{0};

// A failed set-up step: its box, and nothing of the device kept.
int32_t AbandonDevice(platform::WindowHandle window, std::u16string_view format, platform::HRESULT result) {
  MessageBoxF(window, u"DirectSound", format, result);
  // The primary buffer goes before the device that created it; ShutdownSound keeps the same order.
  g_primary.reset();
  g_device.reset();
  return result;
}

}  // namespace

std::recursive_mutex& SoundLock() {
  static std::recursive_mutex lock;
  return lock;
}

void LockSound() { SoundLock().lock(); }
void UnlockSound() { SoundLock().unlock(); }

int32_t IsSoundEnabled() { return g_enabled.load(); }

platform::SoundDevice* GetSoundDevice() { return g_enabled.load() ? g_device.get() : nullptr; }

int32_t InitSound(platform::WindowHandle window, const SoundConfig* config) {
  ShutdownSound();  // a device already up would be left with its thread running
  {
    std::lock_guard lock(SoundLock());
    ClearWaveSlots();
    ResetStreamChannels();
  }
  g_enabled = 0;
  if (!config || config->enable == 0 || platform::CreateSoundDevice(&g_device) != platform::DS_OK) {
    g_device.reset();
    return 0;
  }
  platform::HRESULT result = g_device->SetCooperativeLevel(window, config->cooperativeLevel);
  if (result != platform::DS_OK) return AbandonDevice(window, u"SetCooperativeLevel(%x)", result);

  result = g_device->CreatePrimaryBuffer(
      {platform::DSBCAPS_PRIMARYBUFFER | platform::DSBCAPS_CTRLVOLUME, 0, nullptr}, &g_primary);
  if (result != platform::DS_OK) return AbandonDevice(window, u"CreatePrimaryBuffer(%x)", result);

  platform::WAVEFORMATEX format = {};
  format.wFormatTag = platform::WAVE_FORMAT_PCM;
  format.nChannels = config->channels;
  format.nSamplesPerSec = config->sampleRate;
  format.wBitsPerSample = config->bitsPerSample;
  // One frame holds a sample for each channel: 16 / 8 * 2 = 4 bytes for 16-bit stereo, which at
  // 44100 Hz makes 176400 bytes per second.
  format.nBlockAlign = static_cast<uint16_t>(config->bitsPerSample / 8 * config->channels);
  format.nAvgBytesPerSec = config->sampleRate * format.nBlockAlign;
  result = g_primary->SetFormat(format);
  if (result != platform::DS_OK) return AbandonDevice(window, u"SetPrimaryFormat(%x)", result);

  // Set before the thread starts, so GetSoundDevice already answers the device during the first
  // cycle.
  g_enabled = 1;
  g_primary->Play();
  StartSoundThread(config->highPriority ? kSoundThreadHighest : kSoundThreadAboveNormal);
  return 0;
}

void ShutdownSound() {
  if (!g_enabled.load()) return;
  // The thread is joined before the sound lock is taken. Its cycle needs that lock, so waiting for
  // it with the lock held could last for ever; for the same reason the caller must not hold the
  // lock here.
  StopSoundThread();
  {
    std::lock_guard lock(SoundLock());
    ClearWaveSlots();
    g_enabled = 0;
  }
  g_primary->Stop();
  g_primary.reset();
  g_device.reset();
}

void SetMasterVolume(int32_t attenuation) {
  if (g_primary) g_primary->SetVolume(attenuation);
}

int32_t GetMasterVolume() {
  int32_t volume = 0;
  if (g_primary) g_primary->GetVolume(&volume);
  return volume;
}
