/*
 * Checks the LZSS and zlib decoders, first on bare streams and then through archive members whose
 * recorded sizes may disagree with their data. The LZSS tests feed hand-made and encoded streams
 * straight to the decoder and vary the room for the output. The member tests encode some data, put
 * it into a one-member archive with chosen stored and decoded sizes, and load it through the
 * public functions. Together they fix what a caller gets for long, short, cut and corrupt streams,
 * and for destinations that are too small.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/lzss.h"
#include "archive/saf_format.h"
#include "archive_fixture.h"
#include "lib/combase/com_ptr.h"
#include "raw_saf.h"
#include "support/temp_dir.h"
#include "tools/lzss_encoder.h"

namespace {

using archive_test::FlatArchive;
using archive_test::Load;
using archive_test::RawSaf6;

// The 16 spare bytes keep a short overrun inside the string. The final resize keeps as many bytes
// as the decoder reported, so a count above the capacity shows up in the comparison.
std::string Decode(const std::string& stream, size_t capacity) {
  std::string out(capacity + 16, '#');
  out.resize(LzssDecode(reinterpret_cast<uint8_t*>(out.data()), capacity,
                        reinterpret_cast<const uint8_t*>(stream.data()), stream.size()));
  return out;
}

TEST(Lzss, DecodesLiteralsMatchesAndTheZeroedRing) {
  // A flag byte describes eight items from its lowest bit up: 1 is a literal byte, 0 a match of
  // two bytes. The low nibble of a match's second byte is its length minus 3, the high nibble the
  // top of its ring position; EE FF is position 0xFEE and length 15 + 3 = 18.
  EXPECT_EQ(Decode(std::string("\xFF") + "ABCDEFGH", 100), "ABCDEFGH");
  // A literal, then a match of 18 at the ring position just written (0xFEE): a run of the literal.
  EXPECT_EQ(Decode(std::string("\x01" "A\xEE\xFF", 4), 100), std::string(19, 'A'));
  // A match into the untouched ring reads zeros, also from its last 18 bytes.
  EXPECT_EQ(Decode(std::string("\x00\x00\x00", 3), 100), std::string(3, '\0'));
  // F0 F5 is position 0xFF0 and length 5 + 3 = 8.
  EXPECT_EQ(Decode(std::string("\x00\xF0\xF5", 3), 100), std::string(8, '\0'));
  // Streams that end after a flag byte or inside a match end cleanly.
  EXPECT_EQ(Decode(std::string("\x01" "A\x00", 3), 100), "A");
  // The flag byte still announces matches after the literal, but the input is used up.
  EXPECT_EQ(Decode(std::string("\x01" "A", 2), 100), "A");
  // Half a match gives no output at all.
  EXPECT_EQ(Decode(std::string("\x00\x05", 2), 100), "");
  EXPECT_EQ(Decode("", 100), "");
}

TEST(Lzss, NeverWritesPastTheCapacity) {
  EXPECT_EQ(Decode(std::string("\xFF") + "ABCDEFGH", 3), "ABC");
  // The literal and the first 4 of the match's 18 bytes fit, so a match is cut in its middle
  // rather than dropped.
  EXPECT_EQ(Decode(std::string("\x01" "A\xEE\xFF", 4), 5), "AAAAA");
  EXPECT_EQ(Decode(std::string("\xFF") + "ABCDEFGH", 0), "");
}

TEST(Lzss, AShorterRoomGivesAPrefixOfTheSameOutput) {
  // Long streams go through the whole-group path, their ends and small rooms item by item.
  std::string zeroMatches, selfOverlap = std::string("\x01") + "A\xEE\xFF";
  // Each group is a flag byte of eight matches at position 0x010 with length 18, which makes 8 *
  // 18 = 144 bytes of output from 17 bytes of input.
  for (int group = 0; group < 20; ++group) {
    zeroMatches += '\x00';
    for (int item = 0; item < 8; ++item) zeroMatches += std::string("\x10\x0F", 2);
  }
  for (int group = 0; group < 20; ++group) selfOverlap += std::string("\x00") + std::string(16, '\xEF');
  // The temporary string lives until the end of this statement, so its pointer stays valid during
  // the call.
  const std::vector<uint8_t> text = LzssEncode(reinterpret_cast<const uint8_t*>(std::string(3000, 'x').data()), 3000);
  for (const std::string& stream : {zeroMatches, selfOverlap, std::string(text.begin(), text.end())}) {
    const std::string full = Decode(stream, 1 << 16);
    ASSERT_GT(full.size(), 2 * 144u) << "long enough for whole groups";
    // 144 is the most that one group can give and 145 is one byte more, so these rooms sit at the
    // border between the whole-group path and the item path.
    for (size_t room : {size_t{1}, size_t{17}, size_t{144}, size_t{145}, full.size() / 2, full.size() - 1})
      EXPECT_EQ(Decode(stream, room), full.substr(0, room)) << room;
  }
  EXPECT_EQ(Decode(zeroMatches, 1 << 16), std::string(20 * 8 * 18, '\0'));
}

TEST(Lzss, TheWriterRoundTrips) {
  // A fixed seed gives the same inputs in every run.
  std::mt19937 random(7);
  std::vector<std::string> inputs = {"", "a", std::string(10000, 'x'), std::string(5000, '\0')};
  std::string text;
  while (text.size() < 200000) text += "word" + std::to_string(random() % 500) + (random() % 9 ? " " : "\n");
  inputs.push_back(text);
  std::string noise(70000, '\0');
  for (char& c : noise) c = static_cast<char>(random() % 4);  // matches reach back the whole ring
  inputs.push_back(noise);
  for (const std::string& input : inputs) {
    const std::vector<uint8_t> encoded = LzssEncode(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    // The capacity is exactly the input size, so the decoder has to fill the last byte without any
    // room to spare.
    EXPECT_EQ(Decode(std::string(encoded.begin(), encoded.end()), input.size()), input) << input.size();
  }
}

// The size goes in as the room available and comes back as the bytes used, hence the resize at the
// end.
std::string Deflate(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), 9);
  out.resize(size);
  return out;
}

// Random bytes hardly shrink, so the stream stays about as long as the data and a test can choose
// its stored size through the data size.
std::string Incompressible(size_t size) {
  std::mt19937 random(11);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// An archive of one member whose recorded sizes need not match its stream.
class OneMemberTest : public testing::Test {
 protected:
  // Both sizes go into the record as given and are not derived from the data; that is how a test
  // makes them disagree.
  void Open(uint8_t flags, const std::string& data, uint32_t storedSize, uint32_t decodedSize) {
    RawSaf6 raw = FlatArchive({{"m", false, 1, storedSize, decodedSize}});
    raw.flags = flags;
    raw.sectors = {{1, data}};
    dir_.Write("a.saf", raw.Build());
    archive_.reset(OpenSafArchive(dir_.File("a.saf")));
    ASSERT_TRUE(archive_);
  }

  // Declared before the archive, so the archive is released before the folder goes away.
  testing_support::TempDir dir_;
  ComPtr<IArchive> archive_;
};

// The parameter is the header flag that makes encoded members LZSS (else zlib).
class MismatchTest : public OneMemberTest, public testing::WithParamInterface<uint8_t> {
 protected:
  std::string Encode(const std::string& data) {
    if (!(GetParam() & saf::kFlagLzss)) return Deflate(data);
    const auto encoded = LzssEncode(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    return {encoded.begin(), encoded.end()};
  }
  // Hides the base's Open with four parameters, so the call inside has to name the base class.
  void Open(const std::string& data, uint32_t storedSize, uint32_t decodedSize) {
    OneMemberTest::Open(GetParam(), data, storedSize, decodedSize);
  }
};

TEST_P(MismatchTest, AStreamLongerThanTheDecodedSizeStopsThere) {
  const std::string text = "the whole text of the member";
  const std::string stream = Encode(text);
  Open(stream, static_cast<uint32_t>(stream.size()), 8);
  // Eight bytes are room for "the whol", and the rest of the stream is left undecoded without an
  // error.
  EXPECT_EQ(Load(archive_.get(), u"m"), "the whol");
}

TEST_P(MismatchTest, AShorterStreamReportsWhatItGave) {
  const std::string stream = Encode("short");
  Open(stream, static_cast<uint32_t>(stream.size()), 100);
  uint32_t size = 0;
  const std::unique_ptr<char[]> text(LoadArchiveText(archive_.get(), u"m", &size));
  ASSERT_TRUE(text);
  // The size reported is what the stream gave, not the 100 in the record.
  EXPECT_EQ(size, 5u);
  EXPECT_STREQ(text.get(), "short");
}

TEST_P(MismatchTest, MissingStoredBytesGiveNothing) {
  const std::string stream = Encode(std::string(5000, 'q') + "end");
  // The record claims more stored bytes than the file holds: the member is not there.
  Open(stream, static_cast<uint32_t>(stream.size() + 4096), 5003);
  // The shortage is found at the look-up, before any decoder sees the stream.
  EXPECT_FALSE(archive_->Exists(u"m"));
}

INSTANTIATE_TEST_SUITE_P(Zlib, MismatchTest, testing::Values(0));
INSTANTIATE_TEST_SUITE_P(Lzss, MismatchTest, testing::Values(saf::kFlagLzss));

TEST_F(OneMemberTest, BrokenZlibStreamsGiveAnEmptyText) {
  const std::string data = Incompressible(50000);
  const std::string stream = Deflate(data);
  // Changing bits in the middle keeps the zlib header intact, so the error shows only during
  // decoding.
  std::string corrupt = stream;
  corrupt[corrupt.size() / 2] ^= 0x55;
  const struct {
    std::string bytes;
    uint32_t decodedSize;
  } cases[] = {{stream.substr(0, stream.size() / 2), 50000}, {corrupt, 50000}, {"not zlib at all", 100}};
  for (const auto& [bad, decodedSize] : cases) {
    Open(0, bad, static_cast<uint32_t>(bad.size()), decodedSize);
    // Starts at 1 so that the 0 expected below must have been written by the call.
    uint32_t size = 1;
    const std::unique_ptr<char[]> text(LoadArchiveText(archive_.get(), u"m", &size));
    ASSERT_TRUE(text);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(text[0], '\0');
    uint32_t fileSize = 1;
    const std::unique_ptr<uint8_t[]> bytes(LoadArchiveFile(archive_.get(), u"m", &fileSize));
    // A failed decode still returns a buffer, so the size is what tells a caller that nothing
    // usable came out. Even the half stream counts as 0 bytes.
    EXPECT_TRUE(bytes);
    EXPECT_EQ(fileSize, 0u) << "the bytes really decoded";
  }
}

TEST_F(OneMemberTest, ZlibStreamsAroundTheInputChunkDecode) {
  // Stored sizes just below, at and above the 128 KiB input chunk, the stream padded to them.
  const std::string data = Incompressible(0x20000 - 200);
  const std::string stream = Deflate(data);
  // The padding below is an unsigned difference and would wrap if the stream were longer than the
  // smallest stored size.
  ASSERT_LT(stream.size(), 0x1FFFFu);
  for (uint32_t stored : {0x1FFFFu, 0x20000u, 0x20001u}) {
    // The zeros come after the end of the zlib stream and have to be ignored.
    Open(0, stream + std::string(stored - stream.size(), '\0'), stored, static_cast<uint32_t>(data.size()));
    EXPECT_EQ(Load(archive_.get(), u"m"), data) << stored;
  }
  // 0x50000 bytes are two and a half input chunks, so the decoder has to refill its input more
  // than once.
  const std::string large = Incompressible(0x50000);
  const std::string largeStream = Deflate(large);
  Open(0, largeStream, static_cast<uint32_t>(largeStream.size()), static_cast<uint32_t>(large.size()));
  EXPECT_EQ(Load(archive_.get(), u"m"), large);
}

TEST(LoadArchive, TextsEndWithANulAndDestinationsMustFit) {
  testing_support::TempDir dir;
  const ComPtr<IArchive> archive(OpenSafArchive(archive_test::WriteSaf(
      dir, "a.saf", {archive_test::File(u"empty", ""), archive_test::File(u"abc", "abc")}, {6, saf_writer::Encoding::kZlib, false})));
  ASSERT_TRUE(archive);
  uint32_t size = 7;
  const std::unique_ptr<char[]> empty(LoadArchiveText(archive.get(), u"empty", &size));
  ASSERT_TRUE(empty);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(empty[0], '\0');

  char buffer[4] = {'#', '#', '#', '#'};
  // "abc" needs 3 + 1 bytes as a text; the raw load further down adds no NUL and fits into 3.
  EXPECT_EQ(LoadArchiveText(archive.get(), u"abc", buffer, 3, &size), nullptr) << "no room for the NUL";
  EXPECT_EQ(LoadArchiveText(archive.get(), u"abc", buffer, 4, &size), buffer);
  EXPECT_STREQ(buffer, "abc");
  uint8_t bytes[3] = {};
  EXPECT_EQ(LoadArchiveFile(archive.get(), u"abc", bytes, 2, &size), nullptr);
  EXPECT_EQ(LoadArchiveFile(archive.get(), u"abc", bytes, 3, &size), bytes);
  EXPECT_EQ(LoadArchiveFile(archive.get(), u"missing", &size), nullptr);
  EXPECT_EQ(LoadArchiveFile(nullptr, u"abc", &size), nullptr);
}

}  // namespace
