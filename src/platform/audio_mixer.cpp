/*
 * Mixes any number of PCM ring buffers into one 16-bit stereo stream, on demand. CreateBuffer
 * links each buffer into a core shared with the mixer, whose single mutex guards both the mixer's
 * settings and the buffers' changing state. A Mix call holds that mutex throughout while playing
 * buffers add resampled, panned frames to a float accumulator, which is then scaled by the master
 * gain and clamped. Writers fill a staging copy between Lock and Unlock without holding the mutex,
 * so a slow writer does not stall the output.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace platform {

// What the mixer and its buffers share. Buffers keep it alive, so a buffer released after its
// mixer still unlinks itself safely.
struct MixerCore {
  // Not recursive: MixInto, MixAs and UpdateGains run with it already held and must not take it.
  std::mutex mutex;
  // Not owned. A buffer's destructor removes its entry, so the pointers here stay valid while the
  // mutex is held.
  std::vector<SoundBuffer*> buffers;
  uint32_t outputRate = 44100;
  int32_t masterVolume = DSBVOLUME_MAX;
  float masterGain = 1.0f;
  // Kept between Mix calls so that a steady frame count needs no new allocation.
  std::vector<float> accumulator;
};

namespace {

// DSBCAPS_PRIMARYBUFFER is left out, so CreateBuffer refuses a description that asks for it.
constexpr uint32_t kKnownFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                                 DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;

template <int kBits>
float SampleAt(const uint8_t* s) {
  if constexpr (kBits == 8) {
    // 8-bit samples are unsigned around 128; scaling brings them to the 16-bit range: 0 gives
    // -32768, 128 gives 0, 255 gives 32512.
    return static_cast<float>((int32_t{s[0]} - 128) * 256);
  } else {
    // Little-endian bytes; the int16_t cast restores the sign, so FF FF becomes -1.
    return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(s[0] | (s[1] << 8))));
  }
}

// A mono frame is heard on both sides.
template <int kBits, int kChannels>
void FrameAt(const uint8_t* ring, uint32_t frame, float* left, float* right) {
  const uint8_t* p = ring + size_t{frame} * (kBits / 8 * kChannels);
  *left = SampleAt<kBits>(p);
  *right = kChannels == 2 ? SampleAt<kBits>(p + kBits / 8) : *left;
}

// Summed buffers can exceed 16 bits, and converting an out-of-range float to an integer is
// undefined, so the clamp comes before the cast: 40000 becomes 32767.
int16_t ClampToSample(float value) {
  const float rounded = std::nearbyint(value);
  return static_cast<int16_t>(std::clamp(rounded, -32768.0f, 32767.0f));
}

}  // namespace

bool IsPlayablePcmFormat(const WAVEFORMATEX& format) {
  if (format.wFormatTag != WAVE_FORMAT_PCM) return false;
  if (format.nChannels != 1 && format.nChannels != 2) return false;
  if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) return false;
  if (format.nBlockAlign != format.nChannels * format.wBitsPerSample / 8) return false;
  return format.nSamplesPerSec >= DSBFREQUENCY_MIN && format.nSamplesPerSec <= DSBFREQUENCY_MAX;
}

// -2000 gives 0.1 and -600 about 0.5. The floor is cut to true zero, and positive input never
// amplifies.
float AttenuationToGain(int32_t hundredthsOfDecibel) {
  if (hundredthsOfDecibel <= DSBVOLUME_MIN) return 0.0f;
  if (hundredthsOfDecibel >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}

// ---- SoundBuffer ----

SoundBuffer::SoundBuffer(std::shared_ptr<MixerCore> core, uint32_t flags, uint32_t bytes, const WAVEFORMATEX& format)
    : core_(std::move(core)),
      flags_(flags),
      format_(format),
      frameCount_(bytes / format.nBlockAlign),
      ring_(bytes, SilenceByte(format)),
      frequency_(format.nSamplesPerSec) {}

// Waits for a running Mix to end before unlinking. core_ is destroyed only after this body, so the
// mutex outlives the guard.
SoundBuffer::~SoundBuffer() {
  std::lock_guard lock(core_->mutex);
  std::erase(core_->buffers, this);
}

HRESULT SoundBuffer::GetStatus(uint32_t* status) const {
  if (!status) return DSERR_INVALIDPARAM;
  std::lock_guard lock(core_->mutex);
  *status = playing_ ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0;
  return DS_OK;
}

HRESULT SoundBuffer::GetCurrentPosition(uint32_t* playCursor, uint32_t* writeCursor) const {
  std::lock_guard lock(core_->mutex);
  const uint32_t offset = static_cast<uint32_t>(position_ >> 32) * format_.nBlockAlign;
  if (playCursor) *playCursor = offset;
  if (writeCursor) *writeCursor = offset;
  return DS_OK;
}

HRESULT SoundBuffer::SetCurrentPosition(uint32_t offset) {
  if (offset >= Size()) return DSERR_INVALIDPARAM;
  std::lock_guard lock(core_->mutex);
  // An offset inside a frame rounds down: byte 7 with 4-byte frames selects frame 1. The fraction
  // is cleared.
  position_ = uint64_t{offset / format_.nBlockAlign} << 32;
  return DS_OK;
}

HRESULT SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                          uint32_t* bytes2) {
  if (!part1 || !bytes1 || offset >= Size() || bytes == 0 || bytes > Size()) return DSERR_INVALIDPARAM;
  // With a 1000-byte ring, offset 900 and 300 bytes give 100 bytes in part 1 and 200 in part 2.
  const uint32_t first = std::min(bytes, Size() - offset);
  const uint32_t second = bytes - first;
  if (second != 0 && (!part2 || !bytes2)) return DSERR_INVALIDPARAM;
  std::lock_guard lock(core_->mutex);
  // A second lock would resize staging_ and could invalidate the pointers the first writer still
  // holds.
  if (locked_) return DSERR_INVALIDCALL;
  staging_.resize(bytes);
  std::memcpy(staging_.data(), ring_.data() + offset, first);
  std::memcpy(staging_.data() + first, ring_.data(), second);
  locked_ = true;
  lockOffset_ = offset;
  lockBytes_ = bytes;
  *part1 = staging_.data();
  *bytes1 = first;
  if (part2) *part2 = second ? staging_.data() + first : nullptr;
  if (bytes2) *bytes2 = second;
  return DS_OK;
}

HRESULT SoundBuffer::Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) {
  std::lock_guard lock(core_->mutex);
  if (!locked_ || part1 != staging_.data()) return DSERR_INVALIDCALL;
  // The split is worked out again from the saved lock, because bytes1 may be less than was handed
  // out while part 2 still starts at the full first length.
  const uint32_t first = std::min(lockBytes_, Size() - lockOffset_);
  // A refusal here leaves the lock in place, so the caller can call Unlock again with valid
  // counts.
  if (bytes1 > first || (bytes2 != 0 && part2 != staging_.data() + first) || bytes2 > lockBytes_ - first)
    return DSERR_INVALIDPARAM;
  std::memcpy(ring_.data() + lockOffset_, staging_.data(), bytes1);
  std::memcpy(ring_.data(), staging_.data() + first, bytes2);
  locked_ = false;
  return DS_OK;
}

HRESULT SoundBuffer::Play() {
  std::lock_guard lock(core_->mutex);
  playing_ = true;
  return DS_OK;
}

HRESULT SoundBuffer::Stop() {
  std::lock_guard lock(core_->mutex);
  playing_ = false;
  return DS_OK;
}

HRESULT SoundBuffer::Restore() { return DS_OK; }

template <class T>
HRESULT SoundBuffer::SetControl(uint32_t capability, T value, T lowest, T highest, T* field) {
  if (!(flags_ & capability)) return DSERR_CONTROLUNAVAIL;
  if (value < lowest || value > highest) return DSERR_INVALIDPARAM;
  std::lock_guard lock(core_->mutex);
  *field = value;
  UpdateGains();
  return DS_OK;
}

template <class T>
HRESULT SoundBuffer::GetControl(uint32_t capability, const T& field, T* value) const {
  if (!(flags_ & capability)) return DSERR_CONTROLUNAVAIL;
  if (!value) return DSERR_INVALIDPARAM;
  // field is a reference, so the value is read only here, under the mutex.
  std::lock_guard lock(core_->mutex);
  *value = field;
  return DS_OK;
}

HRESULT SoundBuffer::SetVolume(int32_t volume) {
  return SetControl(DSBCAPS_CTRLVOLUME, volume, DSBVOLUME_MIN, DSBVOLUME_MAX, &volume_);
}

HRESULT SoundBuffer::GetVolume(int32_t* volume) const { return GetControl(DSBCAPS_CTRLVOLUME, volume_, volume); }

HRESULT SoundBuffer::SetPan(int32_t pan) { return SetControl(DSBCAPS_CTRLPAN, pan, DSBPAN_LEFT, DSBPAN_RIGHT, &pan_); }

HRESULT SoundBuffer::GetPan(int32_t* pan) const { return GetControl(DSBCAPS_CTRLPAN, pan_, pan); }

HRESULT SoundBuffer::SetFrequency(uint32_t frequency) {
  // Must come before the range check, which would refuse 0 as below DSBFREQUENCY_MIN.
  if (frequency == DSBFREQUENCY_ORIGINAL) frequency = format_.nSamplesPerSec;
  return SetControl(DSBCAPS_CTRLFREQUENCY, frequency, DSBFREQUENCY_MIN, DSBFREQUENCY_MAX, &frequency_);
}

HRESULT SoundBuffer::GetFrequency(uint32_t* frequency) const {
  return GetControl(DSBCAPS_CTRLFREQUENCY, frequency_, frequency);
}

// Volume -600 with pan 1000 gives about 0.16 on the left and 0.50 on the right.
void SoundBuffer::UpdateGains() {
  const float gain = AttenuationToGain(volume_);
  gainLeft_ = gain * (pan_ > 0 ? AttenuationToGain(-pan_) : 1.0f);
  gainRight_ = gain * (pan_ < 0 ? AttenuationToGain(pan_) : 1.0f);
}

void SoundBuffer::MixInto(float* accumulator, uint32_t frames, uint32_t outputRate) {
  // With no frames the wrap length would be 0 and the wrapping loop in MixAs would never end.
  if (!playing_ || frameCount_ == 0) return;
  const bool stereo = format_.nChannels == 2;
  if (format_.wBitsPerSample == 8)
    stereo ? MixAs<8, 2>(accumulator, frames, outputRate) : MixAs<8, 1>(accumulator, frames, outputRate);
  else
    stereo ? MixAs<16, 2>(accumulator, frames, outputRate) : MixAs<16, 1>(accumulator, frames, outputRate);
}

template <int kBits, int kChannels>
void SoundBuffer::MixAs(float* accumulator, uint32_t frames, uint32_t outputRate) {
  // Source frames per output frame in 32.32 fixed point: 22050 Hz into 44100 gives 0x80000000,
  // half a frame.
  const uint64_t step = (uint64_t{frequency_} << 32) / outputRate;
  const uint64_t wrap = uint64_t{frameCount_} << 32;
  const uint8_t* ring = ring_.data();
  for (uint32_t i = 0; i < frames; ++i) {
    const uint32_t frame = static_cast<uint32_t>(position_ >> 32);
    float left, right;
    FrameAt<kBits, kChannels>(ring, frame, &left, &right);
    const uint32_t fraction = static_cast<uint32_t>(position_);
    if (fraction != 0) {
      // Linear interpolation toward the next frame round the ring.
      float nextLeft, nextRight;
      // The last frame blends toward frame 0, so the loop point has no step.
      FrameAt<kBits, kChannels>(ring, frame + 1 == frameCount_ ? 0 : frame + 1, &nextLeft, &nextRight);
      const float t = static_cast<float>(fraction) * (1.0f / 4294967296.0f);
      left += (nextLeft - left) * t;
      right += (nextRight - right) * t;
    }
    accumulator[2 * i] += left * gainLeft_;
    accumulator[2 * i + 1] += right * gainRight_;
    // One step can pass the end more than once, hence a loop: a one-frame ring at 200000 Hz into
    // 44100 advances over 4.5 frames.
    position_ += step;
    while (position_ >= wrap) position_ -= wrap;
  }
}

// ---- AudioMixer ----

AudioMixer::AudioMixer(uint32_t outputRate) : core_(std::make_shared<MixerCore>()) { core_->outputRate = outputRate; }

AudioMixer::~AudioMixer() = default;

HRESULT AudioMixer::CreateBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>* buffer) {
  if (!buffer) return DSERR_INVALIDPARAM;
  // Cleared first, so a failure leaves null. This may destroy an earlier buffer, whose destructor
  // takes its core's mutex, so it must stay outside the lock.
  buffer->reset();
  if ((desc.flags & ~kKnownFlags) != 0 || !desc.format || !IsPlayablePcmFormat(*desc.format)) return DSERR_INVALIDPARAM;
  if (desc.bufferBytes < DSBSIZE_MIN || desc.bufferBytes > DSBSIZE_MAX ||
      desc.bufferBytes % desc.format->nBlockAlign != 0)
    return DSERR_INVALIDPARAM;
  std::unique_ptr<SoundBuffer> made(new SoundBuffer(core_, desc.flags, desc.bufferBytes, *desc.format));
  {
    std::lock_guard lock(core_->mutex);
    core_->buffers.push_back(made.get());
  }
  *buffer = std::move(made);
  return DS_OK;
}

void AudioMixer::SetOutputRate(uint32_t rate) {
  std::lock_guard lock(core_->mutex);
  // Buffers derive their step from this rate on each Mix, so they keep their pitch from the next
  // call on.
  core_->outputRate = rate;
}

uint32_t AudioMixer::OutputRate() const {
  std::lock_guard lock(core_->mutex);
  return core_->outputRate;
}

void AudioMixer::SetMasterVolume(int32_t volume) {
  std::lock_guard lock(core_->mutex);
  core_->masterVolume = volume;
  core_->masterGain = AttenuationToGain(volume);
}

int32_t AudioMixer::MasterVolume() const {
  std::lock_guard lock(core_->mutex);
  return core_->masterVolume;
}

void AudioMixer::Mix(int16_t* out, uint32_t frames) {
  std::lock_guard lock(core_->mutex);
  // The device asks all the time, also while nothing plays: silence is written, not mixed.
  if (std::none_of(core_->buffers.begin(), core_->buffers.end(), [](const SoundBuffer* b) { return b->playing_; })) {
    std::fill_n(out, size_t{frames} * 2, int16_t{0});
    return;
  }
  std::vector<float>& accumulator = core_->accumulator;
  accumulator.assign(size_t{frames} * 2, 0.0f);
  for (SoundBuffer* buffer : core_->buffers) buffer->MixInto(accumulator.data(), frames, core_->outputRate);
  // The gain is applied before clamping, so a sum of 50000 at gain 0.5 comes out as 25000 instead
  // of being clipped first.
  for (size_t i = 0; i < accumulator.size(); ++i) out[i] = ClampToSample(accumulator[i] * core_->masterGain);
}

}  // namespace platform
