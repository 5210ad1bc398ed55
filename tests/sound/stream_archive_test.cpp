/*
 * Checks that a stream can be read straight out of an archive member. The first test drives the
 * archive reader by itself through opening, reading, seeking and closing. The others start streams
 * from archives written on the spot, and compare what is heard with the decoded original or expect
 * the start to be refused.
 */
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "lib/combase/com_ptr.h"
#include "sound/stream/stream_reader.h"
#include "sound/stream_channel.h"
#include "sound/support/sound_session.h"
#include "tools/saf_writer.h"

namespace {

using namespace sound_test;

// A failed write is recorded without ending the test, since a function that returns a value can't
// use ASSERT. Callers therefore assert the returned pointer before using it.
ComPtr<IArchive> WriteArchive(const testing_support::TempDir& dir, const std::string& name,
                              const std::vector<saf_writer::Member>& members, saf_writer::Encoding encoding) {
  saf_writer::Options options;
  options.encoding = encoding;
  std::string error;
  EXPECT_TRUE(saf_writer::WriteArchive(dir.File(name), members, options, &error)) << error;
  return ComPtr<IArchive>(OpenSafArchive(dir.File(name)));
}

TEST(StreamReaders, TheArchiveReaderReadsOneMembersStoredBytes) {
  testing_support::TempDir dir;
  const auto archive =
      WriteArchive(dir, "a.saf", {{u"se/a.bin", {'a', 'b', 'c', 'd', 'e'}}}, saf_writer::Encoding::kStored);
  ASSERT_TRUE(archive);
  ComPtr<IStreamReader> reader(CreateStreamArchiveReader(archive.get()));
  char buffer[8] = {};
  EXPECT_EQ(reader->Read(buffer, 8), 0u) << "no member open";
  EXPECT_EQ(reader->Tell(), -1);
  EXPECT_FALSE(reader->Open(u"se/missing.bin"));
  // The member is found although the case and the slash direction differ from the name it was
  // stored under.
  ASSERT_TRUE(reader->Open(u"SE\\A.BIN"));
  EXPECT_EQ(reader->GetSize(), 5u);
  EXPECT_EQ(reader->Read(buffer, 8), 5u);
  EXPECT_EQ(std::string(buffer, 5), "abcde");
  EXPECT_EQ(reader->Read(buffer, 8), 0u) << "at the end";
  // Origin 2 counts from the end: 5 - 2 = 3.
  EXPECT_EQ(reader->Seek(-2, 2), 3);
  EXPECT_EQ(reader->Tell(), 3);
  // Position 5, the end itself, is the last one in a five-byte member, so 6 is refused.
  EXPECT_EQ(reader->Seek(6, 0), -1) << "past the end";
  EXPECT_EQ(reader->Close(), 1);
  EXPECT_EQ(reader->GetSize(), 0u);
  EXPECT_EQ(CreateStreamArchiveReader(nullptr), nullptr);
}

class ArchiveStreams : public SoundSession {};

TEST_F(ArchiveStreams, AStoredMemberPlaysAndKeepsItsArchiveAlive) {
  Tone tone;
  tone.frames = kBlockFrames * 3;
  const auto ogg = EncodeTone(tone);
  const auto expected = Samples(DecodeAll(ogg));
  auto archive = WriteArchive(dir_, "sound.saf", {{u"bgm/tone.ogg", ogg}}, saf_writer::Encoding::kStored);
  ASSERT_TRUE(archive);
  const int32_t id = PlayStream(archive.get(), u"BGM\\Tone.ogg", 0, 0, 4096, 0, 0);
  ASSERT_NE(id, kNoStream);
  // A name that isn't in the archive fails the start on channel 1 and leaves the stream on channel
  // 0 playing.
  EXPECT_EQ(PlayStream(archive.get(), u"bgm/missing.ogg", 1, 0, 4096, 0, 0), kNoStream);
  archive.reset();  // the stream's reader holds the archive

  const auto heard = PlayFor(tone.frames);
  // Three blocks of stereo are 33075 frames, or 66150 samples.
  ASSERT_EQ(heard.size(), expected.size());
  EXPECT_EQ(heard, expected);
}

// The member is valid Ogg Vorbis, so its compression inside the archive is what makes the start
// fail. Channel 3 must stay free afterwards.
TEST_F(ArchiveStreams, ACompressedMemberCannotBeStreamed) {
  Tone tone;
  tone.frames = 4000;
  const auto archive =
      WriteArchive(dir_, "packed.saf", {{u"voice/v.ogg", EncodeTone(tone)}}, saf_writer::Encoding::kZlib);
  ASSERT_TRUE(archive);
  EXPECT_EQ(PlayStream(archive.get(), u"voice/v.ogg", 3, 0, 4096, 0, 0), kNoStream);
  EXPECT_EQ(GetStreamChannelId(3), kNoStream);
}

}  // namespace
