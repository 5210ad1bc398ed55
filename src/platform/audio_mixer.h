#pragma once
// Our own mixer of secondary sound buffers. Each buffer is a ring of PCM bytes whose play cursor
// moves only when the mixer is asked for output frames: the device's callback asks in real time,
// tests ask directly. Writers never touch the ring itself: Lock hands out a copy that Unlock puts
// back, so the mixer and the writer never share bytes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_format.h"

namespace platform {

struct MixerCore;

class SoundBuffer {
 public:
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // DSBSTATUS_PLAYING | DSBSTATUS_LOOPING while playing, else 0.
  HRESULT GetStatus(uint32_t* status) const;
  // Byte offsets of the frame the mixer takes next; the write cursor is the same place.
  HRESULT GetCurrentPosition(uint32_t* playCursor, uint32_t* writeCursor) const;
  HRESULT SetCurrentPosition(uint32_t offset);

  // Hands out bytes from offset on: part 1 up to the end of the ring, part 2 (NULL and 0 when not
  // needed) from its start. They hold the ring's bytes; what is written there reaches the ring at
  // Unlock, which takes the counts really written. One lock at a time.
  HRESULT Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2, uint32_t* bytes2);
  HRESULT Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);

  // Plays round the ring from the cursor until Stop, which keeps the cursor where it is.
  HRESULT Play();
  HRESULT Stop();
  // A buffer of this mixer is never lost; kept for the callers that check.
  HRESULT Restore();

  HRESULT SetVolume(int32_t volume);
  HRESULT GetVolume(int32_t* volume) const;
  HRESULT SetPan(int32_t pan);
  HRESULT GetPan(int32_t* pan) const;
  // DSBFREQUENCY_ORIGINAL gives the format's rate back.
  HRESULT SetFrequency(uint32_t frequency);
  HRESULT GetFrequency(uint32_t* frequency) const;

  uint32_t Size() const { return static_cast<uint32_t>(ring_.size()); }

 private:
  friend class AudioMixer;
  SoundBuffer(std::shared_ptr<MixerCore> core, uint32_t flags, uint32_t bytes, const WAVEFORMATEX& format);

  template <class T>
  HRESULT SetControl(uint32_t capability, T value, T lowest, T highest, T* field);
  template <class T>
  HRESULT GetControl(uint32_t capability, const T& field, T* value) const;
  void UpdateGains();
  // Adds frames of this buffer into the stereo accumulator; called by the mixer under its lock.
  void MixInto(float* accumulator, uint32_t frames, uint32_t outputRate);
  template <int kBits, int kChannels>
  void MixAs(float* accumulator, uint32_t frames, uint32_t outputRate);

  std::shared_ptr<MixerCore> core_;
  const uint32_t flags_;
  const WAVEFORMATEX format_;
  const uint32_t frameCount_;
  std::vector<uint8_t> ring_;
  std::vector<uint8_t> staging_;  // the copy handed out by Lock
  bool locked_ = false;
  uint32_t lockOffset_ = 0;
  uint32_t lockBytes_ = 0;
  bool playing_ = false;
  uint64_t position_ = 0;  // frame index in the upper 32 bits, fraction in the lower
  int32_t volume_ = DSBVOLUME_MAX;
  int32_t pan_ = 0;
  uint32_t frequency_;
  float gainLeft_ = 1.0f;
  float gainRight_ = 1.0f;
};

class AudioMixer {
 public:
  explicit AudioMixer(uint32_t outputRate);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Checks the description as the device would: capabilities, a size from DSBSIZE_MIN to
  // DSBSIZE_MAX that holds whole frames, a playable PCM format.
  HRESULT CreateBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>* buffer);

  void SetOutputRate(uint32_t rate);
  uint32_t OutputRate() const;
  // Applies to everything mixed, in hundredths of a decibel.
  void SetMasterVolume(int32_t volume);
  int32_t MasterVolume() const;

  // The pull entry point: writes frames of 16-bit stereo (left, right) into out and moves the
  // cursor of every playing buffer on by that much time.
  void Mix(int16_t* out, uint32_t frames);

 private:
  std::shared_ptr<MixerCore> core_;
};

// 10^(hundredths of a dB / 2000); DSBVOLUME_MIN and below give 0.
float AttenuationToGain(int32_t hundredthsOfDecibel);

}  // namespace platform
