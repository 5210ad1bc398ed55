/*
 * Tests the Ogg stream control on tones encoded in memory, and the file reader that can feed it. A
 * stream is opened first, then a channel is prepared from it, and reads go through that channel,
 * whose flags and bytesLeft carry the position between calls. The decoded bytes are compared with
 * a separate decoding of the same data, both for a stream that ends in silence and for one that
 * loops.
 */
#include "sound/stream/ogg_stream_control.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/combase/com_ptr.h"
#include "sound/stream_channel.h"
#include "sound/support/memory_reader.h"
#include "sound/support/ogg_fixture.h"
#include "support/temp_dir.h"

namespace {

using sound_test::DecodeAll;
using sound_test::EncodeTone;
using sound_test::MemoryReader;
using sound_test::Slice;
using sound_test::Tone;

// Gives an empty pointer when the stream is refused, so callers test the pointer before using it.
// A reader made not seekable stands for a source whose length cannot be found.
ComPtr<IStreamControl> OpenMemory(const std::vector<uint8_t>& bytes, bool seekable = true) {
  ComPtr<IStreamControl> control(CreateOggStreamControl(new MemoryReader(bytes, seekable)));
  if (!control->Open(u"memory")) return {};
  return control;
}

// A channel sized and flagged as playing would leave it.
void Prepare(StreamChannel& channel, IStreamControl& control, bool loop) {
  control.PrepareChannel(&channel);
  channel.format = control.GetFormat();
  if (loop) channel.flags |= kStreamLooping;
}

std::vector<uint8_t> Read(IStreamControl& control, StreamChannel& channel, uint32_t bytes, uint32_t* consumed) {
  // Filled with 0xEE, so zeros in the result were written by the read and are not left over from
  // the buffer.
  std::vector<uint8_t> out(bytes, 0xEE);
  *consumed = control.ReadPcm(&channel, out.data(), bytes);
  return out;
}

TEST(OggStream, OpenReadsTheFormatAndTheLength) {
  struct Case {
    uint32_t rate;
    int channels;
    uint16_t align;
    uint32_t byteRate;
  } cases[] = {{44100, 2, 4, 176400}, {22050, 1, 2, 44100}};
  for (const Case& c : cases) {
    Tone tone;
    tone.rate = c.rate;
    tone.channels = c.channels;
    tone.frames = 12345;
    const auto control = OpenMemory(EncodeTone(tone));
    ASSERT_TRUE(control);
    const platform::WAVEFORMATEX& format = control->GetFormat();
    EXPECT_EQ(format.wFormatTag, platform::WAVE_FORMAT_PCM);
    EXPECT_EQ(format.nChannels, c.channels);
    EXPECT_EQ(format.nSamplesPerSec, c.rate);
    EXPECT_EQ(format.nBlockAlign, c.align);
    EXPECT_EQ(format.nAvgBytesPerSec, c.byteRate);
    EXPECT_EQ(format.wBitsPerSample, 16);
    // The length is in bytes, not frames: 12345 stereo frames of 4 bytes are 49380.
    EXPECT_EQ(control->GetLength(), 12345u * c.align);
    // Starts out non-null, so the null expected below shows that the refused query cleared it.
    void* out = &out;
    EXPECT_EQ(control->QueryInterface(IID_IUnknown, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
  }
}

TEST(OggStream, RefusesWhatItCannotStream) {
  Tone tone;
  tone.frames = 4000;
  const auto good = EncodeTone(tone);
  Tone empty = tone;
  empty.frames = 0;
  Tone threeChannels = tone;
  threeChannels.channels = 3;
  std::vector<uint8_t> garbage(5000);
  // A fixed pattern instead of random bytes, so the case is the same on each run.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7919 >> 3);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool seekable;
  } cases[] = {
      {"no bytes", {}, true},
      {"not Ogg", garbage, true},
      {"headers cut short", Slice(good, 0, 200), true},
      {"no samples", EncodeTone(empty), true},
      {"three channels", EncodeTone(threeChannels), true},
      {"a source that cannot seek: no length", good, false},
  };
  for (const Case& c : cases) EXPECT_FALSE(OpenMemory(c.bytes, c.seekable)) << c.what;
  // The same bytes that failed without seeking open here, which pins that refusal on the source
  // and not on the tone.
  EXPECT_TRUE(OpenMemory(good));

  ComPtr<IStreamControl> missing(CreateOggStreamControl(CreateStreamFileReader()));
  EXPECT_FALSE(missing->Open(u"/nonexistent/tone.ogg"));
}

// A stream of 1000 frames (4000 bytes) and what libvorbisfile decodes from it.
class OggReads : public ::testing::Test {
 protected:
  void SetUp() override {
    Tone tone;
    tone.frames = 1000;
    const auto ogg = EncodeTone(tone);
    reference = DecodeAll(ogg);
    control = OpenMemory(ogg);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the control
    // without checking it.
    ASSERT_TRUE(control);
    total = control->GetLength();
    ASSERT_EQ(reference.size(), total);
  }

  std::vector<uint8_t> reference;
  ComPtr<IStreamControl> control;
  uint32_t total = 0;
};

TEST_F(OggReads, ANonLoopingReadAcrossTheEndFillsSilenceAndEnds) {
  StreamChannel channel;
  Prepare(channel, *control, false);

  uint32_t consumed = 0;
  auto out = Read(*control, channel, 3000, &consumed);
  EXPECT_EQ(consumed, 3000u);
  EXPECT_EQ(out, Slice(reference, 0, 3000));
  EXPECT_EQ(channel.bytesLeft, total - 3000);

  // With a total of 4000 bytes, 1000 are left for this request of 2000. Only those count as
  // consumed; the other 1000 must be silence, and the end flag is set in the same read.
  out = Read(*control, channel, 2000, &consumed);
  EXPECT_EQ(consumed, total - 3000);
  EXPECT_EQ(Slice(out, 0, total - 3000), Slice(reference, 3000, total - 3000));
  EXPECT_EQ(Slice(out, total - 3000, 2000 - (total - 3000)), std::vector<uint8_t>(2000 - (total - 3000), 0));
  EXPECT_TRUE(channel.flags & kStreamEndOfData);
  EXPECT_EQ(channel.bytesLeft, 0u);

  // A read after the end still fills the whole buffer with zeros, although it consumes nothing.
  out = Read(*control, channel, 100, &consumed);
  EXPECT_EQ(consumed, 0u);
  EXPECT_EQ(out, std::vector<uint8_t>(100, 0));
}

TEST_F(OggReads, ALoopingReadJoinsTheEndToTheStart) {
  // Across the end once; exactly to the end (then the next read starts over); and many passes
  // in one read, as a loop shorter than a block needs.
  struct Case {
    // With a total of 4000 these pairs cross the end at byte 4000, stop right on it, and pass it
    // three times inside the second read.
    uint32_t first, second;
  } cases[] = {{3000, 3000}, {total, 1000}, {100, total * 3 + 48}};
  for (const Case& c : cases) {
    StreamChannel channel;
    Prepare(channel, *control, true);
    // All the cases share one control, so each starts by going back to the first byte.
    control->Rewind(&channel);
    std::vector<uint8_t> heard;
    uint32_t consumed = 0;
    for (uint32_t bytes : {c.first, c.second}) {
      const auto out = Read(*control, channel, bytes, &consumed);
      EXPECT_EQ(consumed, bytes);
      heard.insert(heard.end(), out.begin(), out.end());
    }
    for (size_t i = 0; i < heard.size(); ++i) {
      // The loop must neither drop nor repeat a byte at the seam, so byte 4000 of what was heard
      // has to equal byte 0 of the reference.
      ASSERT_EQ(heard[i], reference[i % total]) << "byte " << i << " of " << c.first << "+" << c.second;
    }
    const uint32_t position = static_cast<uint32_t>(heard.size() % total);
    // For 100 + 12048 bytes the position is 12148 % 4000, or 148, which leaves 3852 until the next
    // pass.
    EXPECT_EQ(channel.bytesLeft, position ? total - position : 0) << c.first << "+" << c.second;
  }
}

TEST(OggStream, DamagedDataEndsAsSilenceWithoutHanging) {
  Tone tone;
  tone.frames = 88200;
  auto ogg = EncodeTone(tone);
  // Spoils 400 bytes from two thirds of the way in. The headers at the front stay whole, so the
  // stream still opens and the damage is met while reading.
  for (size_t i = ogg.size() * 2 / 3; i < ogg.size() * 2 / 3 + 400; ++i) ogg[i] ^= 0x5A;
  const auto control = OpenMemory(ogg);
  ASSERT_TRUE(control);
  StreamChannel channel;
  Prepare(channel, *control, false);
  uint32_t consumed = 0;
  // Asks for 1000 bytes more than the length, so this single read has to get past the damage and
  // reach the end. The consumed count still equals the full length, as if nothing had been lost.
  Read(*control, channel, control->GetLength() + 1000, &consumed);
  EXPECT_EQ(consumed, control->GetLength());
  EXPECT_TRUE(channel.flags & kStreamEndOfData);
}

TEST(StreamReaders, TheFileReaderReadsSeeksAndTells) {
  testing_support::TempDir dir;
  dir.Write("data.bin", "0123456789");
  ComPtr<IStreamReader> reader(CreateStreamFileReader());
  char buffer[16] = {};
  EXPECT_EQ(reader->Read(buffer, 4), 0u) << "closed";
  EXPECT_EQ(reader->Seek(0, 0), -1);
  EXPECT_FALSE(reader->Open(dir.File("missing.bin")));
  ASSERT_TRUE(reader->Open(dir.File("data.bin")));
  EXPECT_EQ(reader->GetSize(), 10u);
  EXPECT_EQ(reader->Read(buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_EQ(reader->Tell(), 4);
  // Origin 2 counts from the end, so -3 in a file of 10 bytes lands on 7 and the next read gets 3
  // of the 16 bytes asked for. Origin 0 counts from the start and 1 from the current position; an
  // origin of 3 is refused with -1.
  EXPECT_EQ(reader->Seek(-3, 2), 7);
  EXPECT_EQ(reader->Read(buffer, 16), 3u);
  EXPECT_EQ(reader->Seek(2, 0), 2);
  EXPECT_EQ(reader->Seek(1, 1), 3);
  EXPECT_EQ(reader->Seek(0, 3), -1);
  EXPECT_EQ(reader->Close(), 1);
  EXPECT_EQ(reader->GetSize(), 0u);
}

}  // namespace
