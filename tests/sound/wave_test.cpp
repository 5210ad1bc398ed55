/*
 * Checks the path of a wave image from its bytes to a loaded slot. The small builders put RIFF
 * images together piece by piece, with sizes that can be made to lie. The parser tests feed these
 * images to ParseWave and read the format back, and the slot tests load them into buffers on a
 * live sound device. Failures are also checked by the text they write to the debug output.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/debug_output.h"
#include "sound/sound_device.h"
#include "sound/support/sound_session.h"
#include "sound/wave_file.h"
#include "sound/wave_slot.h"
#include "support/bytes.h"

namespace {

using testing_support::Bytes;

// Little-endian, as RIFF requires: 0x11223344 is written as 44 33 22 11.
void PutU32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// claimedSize goes into the header as given and may differ from the body's true size, which is how
// the broken images are made. The padding byte follows the true size and isn't counted in the
// header.
Bytes Chunk(const char* id, const Bytes& body, uint32_t claimedSize) {
  Bytes out(id, id + 4);
  PutU32(out, claimedSize);
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() & 1) out.push_back(0);
  return out;
}
Bytes Chunk(const char* id, const Bytes& body) { return Chunk(id, body, static_cast<uint32_t>(body.size())); }

// For 2 channels of 16 bits the block is 4 bytes, so 22050 Hz gives 88200 bytes a second. The
// bytes argument cuts the 16-byte body short or extends it with zeros.
Bytes FormatBody(uint16_t channels, uint32_t rate, uint16_t bits, size_t bytes = 16) {
  Bytes body;
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  PutU16(body, 1);
  PutU16(body, channels);
  PutU32(body, rate);
  PutU32(body, rate * align);
  PutU16(body, align);
  PutU16(body, bits);
  body.resize(bytes);
  return body;
}

// The RIFF length counts the WAVE tag and the chunks, but not its own 8-byte header. lengthAdjust
// makes it claim more or less than is there.
Bytes Riff(const std::vector<Bytes>& chunks, int32_t lengthAdjust = 0) {
  Bytes body = {'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes out = {'R', 'I', 'F', 'F'};
  PutU32(out, static_cast<uint32_t>(static_cast<int32_t>(body.size()) + lengthAdjust));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

const Bytes kSamples = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(ParseWave, FindsTheFormatAndTheData) {
  const Bytes odd = {9, 9, 9};  // an odd chunk is padded to an even length
  // The parser must step over the LIST chunk with its padding byte to reach the format. Of the two
  // data chunks the first one counts.
  const Bytes image = Riff({Chunk("LIST", odd), Chunk("fmt ", FormatBody(2, 22050, 16)), Chunk("data", kSamples),
                            Chunk("data", {0, 0})});
  WaveChunks chunks;
  ASSERT_TRUE(ParseWave(image.data(), image.size(), &chunks));
  EXPECT_EQ(chunks.formatBytes, 16u);
  ASSERT_EQ(chunks.dataBytes, kSamples.size());
  EXPECT_EQ(Bytes(chunks.data, chunks.data + chunks.dataBytes), kSamples);
  const platform::WAVEFORMATEX format = ReadWaveFormat(chunks);
  EXPECT_EQ(format.wFormatTag, 1);
  EXPECT_EQ(format.nChannels, 2);
  EXPECT_EQ(format.nSamplesPerSec, 22050u);
  EXPECT_EQ(format.nAvgBytesPerSec, 88200u);
  EXPECT_EQ(format.nBlockAlign, 4);
  EXPECT_EQ(format.wBitsPerSample, 16);
  EXPECT_EQ(format.cbSize, 0);

  // A 14-byte format chunk is enough; the fields it lacks read as 0.
  const Bytes shortFormat = Riff({Chunk("fmt ", FormatBody(1, 8000, 8, 14)), Chunk("data", kSamples)});
  // The 14 bytes end after nBlockAlign, so the bit depth is the field that is missing.
  ASSERT_TRUE(ParseWave(shortFormat.data(), shortFormat.size(), &chunks));
  EXPECT_EQ(ReadWaveFormat(chunks).nBlockAlign, 1);
  EXPECT_EQ(ReadWaveFormat(chunks).wBitsPerSample, 0);
}

TEST(ParseWave, RefusesImagesThatDoNotHoldWhatTheyClaim) {
  const Bytes format = Chunk("fmt ", FormatBody(2, 22050, 16));
  const Bytes data = Chunk("data", kSamples);
  Bytes notRiff = Riff({format, data});
  notRiff[0] = 'X';
  Bytes notWave = Riff({format, data});
  notWave[8] = 'X';
  // The header claims 9 bytes while 8 are left in the image.
  Bytes dataPastTheEnd = Riff({format, Chunk("data", kSamples, 9)});
  // The junk body starts at byte 20, and 20 + 0xFFFFFFF0 is 4 in 32-bit arithmetic. A parser that
  // trusted that sum would jump back to the start of the image.
  Bytes hugeChunk = Riff({Chunk("junk", {1, 2}, 0xFFFFFFF0u), format, data});
  // In the last case all bytes are present, but the RIFF length is shortened by the data chunk's
  // 16 bytes, so that chunk lies outside and must not be found.
  struct Case {
    const char* what;
    Bytes image;
  } cases[] = {
      {"nothing", {}},
      {"a header cut short", Bytes{'R', 'I', 'F', 'F', 4, 0, 0}},
      {"not RIFF", notRiff},
      {"not WAVE", notWave},
      {"no format", Riff({data})},
      {"no data", Riff({format})},
      {"a format under 14 bytes", Riff({Chunk("fmt ", FormatBody(2, 22050, 16, 12)), data})},
      {"a data chunk past the end of the image", dataPastTheEnd},
      {"a chunk size that wraps", hugeChunk},
      {"chunks past the RIFF length", Riff({format, data}, -static_cast<int32_t>(data.size()))},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case shows that the message is written once per failed parse.
    platform::DebugOutputCapture capture;
    WaveChunks chunks;
    EXPECT_FALSE(ParseWave(c.image.data(), c.image.size(), &chunks)) << c.what;
    EXPECT_EQ(capture.Text(), u"Could not parse wave resource!\n") << c.what;
  }
}

class WaveSlots : public sound_test::SoundSession {};

// The fixture is needed because a slot's buffer is created on a device that is up.
TEST_F(WaveSlots, ASlotKeepsAStaticBufferWithTheData) {
  const Bytes image = Riff({Chunk("fmt ", FormatBody(1, 22050, 16)), Chunk("data", kSamples)});
  ASSERT_TRUE(LoadWaveSlot(0, image.data(), static_cast<uint32_t>(image.size())));
  platform::SoundBuffer* buffer = GetWaveSlotBuffer(0);
  ASSERT_NE(buffer, nullptr);
  ASSERT_EQ(buffer->Size(), kSamples.size());
  void* part = nullptr;
  uint32_t bytes = 0;
  ASSERT_EQ(buffer->Lock(0, buffer->Size(), &part, &bytes, nullptr, nullptr), platform::DS_OK);
  EXPECT_EQ(Bytes(static_cast<uint8_t*>(part), static_cast<uint8_t*>(part) + bytes), kSamples);
  // Nothing was changed, so zero bytes are reported as written.
  buffer->Unlock(part, 0, nullptr, 0);
  uint32_t status = 1;
  ASSERT_EQ(buffer->GetStatus(&status), platform::DS_OK);
  EXPECT_EQ(status, 0u) << "loaded, never played";

  // Loading again replaces; an empty or unplayable image leaves the slot without a buffer.
  const Bytes sixChannels = Riff({Chunk("fmt ", FormatBody(6, 22050, 16)), Chunk("data", Bytes(12))});
  // The image parses, with 12 bytes of data for one frame of six 16-bit channels, but no buffer
  // can be made from it. The buffer loaded before is gone all the same.
  EXPECT_FALSE(LoadWaveSlot(0, sixChannels.data(), static_cast<uint32_t>(sixChannels.size())));
  EXPECT_EQ(GetWaveSlotBuffer(0), nullptr);
  EXPECT_FALSE(LoadWaveSlot(1, nullptr, 0));
  {
    platform::DebugOutputCapture capture;
    // Twenty bytes hold the RIFF header and the first chunk's header but none of the format, so
    // the parser refuses the image.
    EXPECT_FALSE(LoadWaveSlot(1, image.data(), 20));
    EXPECT_EQ(capture.Text(), u"Could not parse wave resource!\n");
  }
  // Slots run from 0 to 127. Both sides of that range are refused here, and the last valid slot is
  // loaded below.
  for (int32_t slot : {-1, 128, 100000}) {
    EXPECT_FALSE(LoadWaveSlot(slot, image.data(), static_cast<uint32_t>(image.size()))) << slot;
    EXPECT_EQ(GetWaveSlotBuffer(slot), nullptr);
  }
  EXPECT_TRUE(LoadWaveSlot(127, image.data(), static_cast<uint32_t>(image.size())));
}

// No device is needed, since both calls return before using one. The message comes from the fill
// that was given no buffer.
TEST(WaveBuffers, FillingNeedsABufferAndBytes) {
  platform::DebugOutputCapture capture;
  EXPECT_FALSE(FillSoundBuffer(nullptr, kSamples.data(), 8));
  EXPECT_EQ(capture.Text(), u"Could not fill sound buffer!\n");
  EXPECT_EQ(CreateWaveBuffer(nullptr, kSamples.data(), 8), nullptr);
}

}  // namespace
