// The Ogg Vorbis stream control over a file or an archive member: opening it, and a run of reads
// and rewinds with or without looping. The input's first byte picks the reader and the looping,
// the next kSteps bytes the reads (their sizes) and rewinds; the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "archive/archive.h"
#include "fuzz_file.h"
#include "lib/combase/com_ptr.h"
#include "sound/stream/ogg_stream_control.h"
#include "sound/stream/stream_reader.h"
#include "sound/stream_channel.h"

namespace {

constexpr size_t kSteps = 8;
constexpr uint8_t kThroughArchive = 1;
constexpr uint8_t kLooping = 2;
constexpr uint8_t kRewind = 0x80;
// Step sizes reach a few times the seeds' lengths, so reads cross the end and loop.
constexpr uint32_t kStepUnit = 211;

IStreamReader* MakeReader(const fuzz::InputFile& file, bool throughArchive) {
  if (!throughArchive) return CreateStreamFileReader();
  static IArchive* const folder = OpenDirArchive(file.Folder());
  return folder ? CreateStreamArchiveReader(folder) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::InputFile file("stream.ogg");
  if (size < 1 + kSteps || !file.Write(data + 1 + kSteps, size - 1 - kSteps)) return 0;
  const bool throughArchive = data[0] & kThroughArchive;
  IStreamReader* reader = MakeReader(file, throughArchive);
  if (!reader) return 0;
  const ComPtr<IStreamControl> control(CreateOggStreamControl(reader));
  if (!control->Open(throughArchive ? u"STREAM.OGG" : file.Path())) return 0;

  const platform::WAVEFORMATEX& format = control->GetFormat();
  const uint32_t length = control->GetLength();
  if (format.nBlockAlign != 2 * format.nChannels || length == 0 || length % format.nBlockAlign != 0)
    __builtin_trap();
  StreamChannel channel;
  control->PrepareChannel(&channel);
  channel.format = format;
  if (data[0] & kLooping) channel.flags |= kStreamLooping;
  const bool looping = channel.flags & kStreamLooping;

  uint64_t consumed = 0;
  std::vector<uint8_t> pcm;
  for (size_t i = 0; i < kSteps; ++i) {
    const uint8_t step = data[1 + i];
    if (step & kRewind) {
      control->Rewind(&channel);
      continue;
    }
    const uint32_t bytes = (step + 1u) * kStepUnit * format.nBlockAlign;
    pcm.assign(bytes, 0xEE);
    const uint32_t taken = control->ReadPcm(&channel, pcm.data(), bytes);
    consumed += taken;
    if (taken > bytes || channel.bytesLeft > channel.totalBytes || (!looping && consumed > length)) __builtin_trap();
  }
  return 0;
}
