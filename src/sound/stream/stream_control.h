#pragma once
// A stream control owns one decoder with its byte source and feeds one stream channel: it sizes
// the channel's ring (8 blocks), makes the buffer and its first fill of 4 blocks, refills one
// block each time one has been played, writes silence after the end, and releases the channel
// once the stream has played out or a stop was asked for. Reference counted; answers no interface.
#include <cstdint>
#include <memory>
#include <string_view>

#include "lib/combase/unknown.h"
#include "platform/audio_format.h"
#include "platform/audio_mixer.h"
#include "sound/stream/no_interface_impl.h"
#include "sound/stream/stream_reader.h"

struct StreamChannel;

// The length of one ring block in eighths of a second; the start-up sets it from StreamSize.
extern int32_t g_streamBlockEighths;
constexpr int32_t kRingBlocks = 8;
constexpr int32_t kFirstFillBlocks = 4;

class IStreamControl : public IUnknown {
 public:
  static constexpr IID kIid = {0x6B0A5102, 0x5AF0, 0x4E21, {0x9C, 0x11, 0x3D, 0x52, 0x00, 0xA1, 0x7E, 0x52}};

  virtual bool Open(std::u16string_view name) = 0;
  virtual int32_t ReleaseChannel(StreamChannel* channel) = 0;
  // 1 playing; 0 the first fill failed; -1 no buffer could be made.
  virtual int32_t Play(StreamChannel* channel, int32_t ratio, int32_t attenuation, int32_t pan, int32_t loop) = 0;
  virtual int32_t Rewind(StreamChannel* channel) = 0;
  // Fills bytes of destination with PCM (silence where the stream has none); returns the bytes
  // of the stream that it consumed.
  virtual uint32_t ReadPcm(StreamChannel* channel, uint8_t* destination, uint32_t bytes) = 0;
  virtual const platform::WAVEFORMATEX& GetFormat() = 0;
  // PCM bytes of the whole stream.
  virtual uint32_t GetLength() = 0;
  virtual IStreamReader* GetReader() = 0;
  // Event 0 a block has been played, 1 all data played: 1, or 0 when a refill cannot lock the buffer.
  virtual int32_t OnChannelEvent(StreamChannel* channel, int32_t event) = 0;
  virtual int32_t PrepareChannel(StreamChannel* channel) = 0;
  // The first fill: 1, or 0 when the buffer cannot be locked.
  virtual int32_t FillBuffer(StreamChannel* channel) = 0;
};

// What does not depend on the encoding.
class CStreamControl : public CNoInterfaceImpl<IStreamControl> {
 public:
  int32_t ReleaseChannel(StreamChannel* channel) override;
  int32_t Play(StreamChannel* channel, int32_t ratio, int32_t attenuation, int32_t pan, int32_t loop) override;
  int32_t Rewind(StreamChannel*) override { return 1; }
  const platform::WAVEFORMATEX& GetFormat() override { return format_; }
  IStreamReader* GetReader() override { return reader_; }
  int32_t OnChannelEvent(StreamChannel* channel, int32_t event) override;
  // The block is StreamSize eighths of a second of the stream's own rate, in whole frames.
  int32_t PrepareChannel(StreamChannel* channel) override;
  int32_t FillBuffer(StreamChannel* channel) override;

 protected:
  // Takes over the reader's reference.
  explicit CStreamControl(IStreamReader* reader) : reader_(reader) {}
  ~CStreamControl() override;

  platform::WAVEFORMATEX format_ = {};
  IStreamReader* const reader_;
};

// A streaming buffer of the device, or NULL after a box that shows the format.
std::unique_ptr<platform::SoundBuffer> CreateStreamBuffer(const platform::WAVEFORMATEX& format, uint32_t bytes);

// Silences the first 4 blocks, then releases the channel with its control.
void SilenceAndReleaseChannel(StreamChannel* channel);
