/*
 * Turns an Ogg Vorbis source into 16-bit PCM for a stream channel. Open attaches libvorbisfile to
 * the reader through the static callbacks and fixes the format and total length. ReadPcm then
 * fills each request through Decode, padding with silence and rewinding for loops. The playing
 * position lives in two places, the decoder's own and the channel's bytesLeft, and the two must be
 * reset together.
 */
#include "sound/stream/ogg_stream_control.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "sound/stream_channel.h"

namespace {

// A decoder that keeps failing on the same data gives up after this many attempts in a row; the
// rest of the request is then silence.
constexpr int kMaxDecodeFailures = 16;

class CStreamControl_Ogg final : public CStreamControl {
 public:
  explicit CStreamControl_Ogg(IStreamReader* reader) : CStreamControl(reader) {}

  bool Open(std::u16string_view name) override;
  int32_t Rewind(StreamChannel*) override {
    // Moves the decoder only; ReadPcm resets the channel's bytesLeft itself wherever it calls
    // this.
    ov_pcm_seek(&decoder_, 0);
    return 1;
  }
  uint32_t ReadPcm(StreamChannel* channel, uint8_t* destination, uint32_t bytes) override;
  uint32_t GetLength() override { return totalBytes_; }

 private:
  // The base class still holds the reader while this body runs, so Close can use it.
  ~CStreamControl_Ogg() override { Close(); }

  void Close();
  // Decodes up to bytes into destination; the bytes delivered.
  uint32_t Decode(uint8_t* destination, uint32_t bytes);

  // libvorbisfile reads through the reader, with the control as its data source.
  static size_t ReadCallback(void* buffer, size_t size, size_t count, void* source);
  static int SeekCallback(void* source, ogg_int64_t offset, int whence);
  static int CloseCallback(void*) { return 0; }  // the control closes the reader itself
  static long TellCallback(void* source);

  IStreamReader& Reader() { return *reader_; }

  OggVorbis_File decoder_ = {};
  bool decoderOpen_ = false;
  uint32_t totalBytes_ = 0;
};

bool CStreamControl_Ogg::Open(std::u16string_view name) {
  // The reader must be open first, because ov_open_callbacks reads the stream headers through it
  // at once.
  if (!reader_ || !reader_->Open(name)) return false;
  const ov_callbacks callbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};
  if (ov_open_callbacks(this, &decoder_, nullptr, 0, callbacks) != 0) {
    Close();
    return false;
  }
  decoderOpen_ = true;
  const vorbis_info* info = ov_info(&decoder_, -1);
  // A refusal from here on leaves the decoder open until Close runs in the destructor.
  if (!info || info->channels < 1 || info->channels > 2 || info->rate < platform::DSBFREQUENCY_MIN ||
      info->rate > platform::DSBFREQUENCY_MAX)
    return false;
  format_.wFormatTag = platform::WAVE_FORMAT_PCM;
  format_.nChannels = static_cast<uint16_t>(info->channels);
  format_.nSamplesPerSec = static_cast<uint32_t>(info->rate);
  format_.nBlockAlign = static_cast<uint16_t>(info->channels * 2);
  format_.wBitsPerSample = 16;
  format_.nAvgBytesPerSec = format_.nSamplesPerSec * format_.nBlockAlign;
  format_.cbSize = 0;
  // A stream of no length, or of a length the decoder cannot tell (a source it cannot seek in),
  // cannot be sized, ended or looped.
  const ogg_int64_t samples = ov_pcm_total(&decoder_, -1);
  // The upper limit keeps the byte count within 32 bits: for stereo, 4 bytes a frame, at most
  // 1073741823 frames are accepted.
  if (samples <= 0 || samples > static_cast<ogg_int64_t>(UINT32_MAX / format_.nBlockAlign)) return false;
  totalBytes_ = static_cast<uint32_t>(samples) * format_.nBlockAlign;
  return true;
}

void CStreamControl_Ogg::Close() {
  // ov_clear is valid only after a successful open, hence the flag. It runs before the reader is
  // closed, and a second Close skips it.
  if (decoderOpen_) ov_clear(&decoder_);
  decoderOpen_ = false;
  if (reader_) reader_->Close();
}

uint32_t CStreamControl_Ogg::Decode(uint8_t* destination, uint32_t bytes) {
  uint32_t done = 0;
  int failures = 0;
  while (done < bytes && decoderOpen_) {
    int link = 0;
    // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples. One call may deliver
    // far less than requested, so the loop goes on until the request is full, the data ends or
    // decoding keeps failing.
    const long result = ov_read(&decoder_, reinterpret_cast<char*>(destination + done),
                                static_cast<int>(std::min<uint32_t>(bytes - done, INT_MAX)), 0, 2, 1, &link);
    if (result > 0) {
      done += static_cast<uint32_t>(result);
      failures = 0;
    } else if (result == 0 || ++failures >= kMaxDecodeFailures) {
      break;
    }
  }
  return done;
}

// Fills the whole destination in every case but returns only the stream bytes used up. With 120
// bytes left of 400 and a request for 320, a looping channel takes 120, rewinds, takes 200 more
// and returns 320 with 200 left. Without looping it returns 120, and the other 200 bytes are
// silence.
uint32_t CStreamControl_Ogg::ReadPcm(StreamChannel* channel, uint8_t* destination, uint32_t bytes) {
  const uint8_t silence = platform::SilenceByte(format_);
  const bool looping = channel->flags & kStreamLooping;
  if ((channel->flags & kStreamEndOfData) || channel->totalBytes == 0) {
    if (!looping || channel->totalBytes == 0) {
      std::memset(destination, silence, bytes);
      return 0;
    }
    // A looping channel carries this flag when its last request stopped exactly at the end; the
    // restart was put off until now.
    channel->flags &= ~kStreamEndOfData;
    channel->bytesLeft = channel->totalBytes;
    Rewind(channel);
  }
  uint32_t consumed = 0;
  while (bytes > 0) {
    // A loop shorter than the request starts again as often as it needs.
    if (channel->bytesLeft == 0) {
      Rewind(channel);
      channel->bytesLeft = channel->totalBytes;
    }
    const uint32_t part = std::min(channel->bytesLeft, bytes);
    const uint32_t decoded = Decode(destination, part);
    std::memset(destination + decoded, silence, part - decoded);  // a short read is silence
    destination += part;
    bytes -= part;
    // The full part is charged even when the decoder delivered less, so a damaged stream still
    // reaches its end on time.
    channel->bytesLeft -= part;
    consumed += part;
    if (channel->bytesLeft == 0 && (!looping || bytes == 0)) {
      channel->flags |= kStreamEndOfData;
      std::memset(destination, silence, bytes);
      break;
    }
  }
  return consumed;
}

size_t CStreamControl_Ogg::ReadCallback(void* buffer, size_t size, size_t count, void* source) {
  if (size == 0 || count == 0) return 0;
  // Limits the item count so that the byte total fits the reader's 32-bit length.
  const size_t wanted = std::min<size_t>(count, UINT32_MAX / size) * size;
  const uint32_t read = static_cast<CStreamControl_Ogg*>(source)->Reader().Read(buffer, static_cast<uint32_t>(wanted));
  // As with fread, the result counts whole items, not bytes.
  return read / size;
}

int CStreamControl_Ogg::SeekCallback(void* source, ogg_int64_t offset, int whence) {
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  const int64_t position = static_cast<CStreamControl_Ogg*>(source)->Reader().Seek(offset, static_cast<uint32_t>(whence));
  // libvorbisfile expects 0 or -1 here, not the new position. If its first probing seek fails, it
  // treats the source as unseekable and cannot tell the length, so Open refuses the stream.
  return position < 0 ? -1 : 0;
}

long CStreamControl_Ogg::TellCallback(void* source) {
  return static_cast<long>(static_cast<CStreamControl_Ogg*>(source)->Reader().Tell());
}

}  // namespace

IStreamControl* CreateOggStreamControl(IStreamReader* reader) { return new CStreamControl_Ogg(reader); }
