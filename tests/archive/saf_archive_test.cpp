/*
 * Writes archives with the archive writer and reads them back in both versions and in each tested
 * mix of encoding and scrambling. The round trip compares every member and the listing with what
 * went in; the look-up tests then try odd paths on a small stored archive of each version. The
 * rest covers nested archives, refused files and the references that open objects hold on their
 * archive. Directories that need special records are built with RawSaf6 instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive_fixture.h"
#include "lib/combase/com_ptr.h"
#include "platform/debug_output.h"
#include "platform/utf8.h"
#include "raw_saf.h"
#include "support/temp_dir.h"

namespace {

using archive_test::File;
using archive_test::Load;
using saf_writer::Encoding;
using saf_writer::Options;

// Gives the same text for the same size each time, with enough repetition for both encoders to
// find matches.
std::string Pattern(size_t size) {
  std::string text;
  for (size_t i = 0; text.size() < size; ++i) text += "line " + std::to_string(i % 97) + " of the story\n";
  text.resize(size);
  return text;
}

// Called once to write the archive and again to check it, so it has to return the same members on
// every call.
std::vector<saf_writer::Member> Members() {
  return {File(u"_start.txt", "start"), File(u"bgm/x.ogg", Pattern(5000)), File(u"bgm/se/a.wav", "wave"),
          File(u"empty.txt", ""), File(u"cg/bg背景.png", Pattern(70000)), File(u"big.bin", Pattern(0x30000))};
}

struct Format {
  // Becomes the end of the test's name, where only letters, digits and underscores are allowed.
  const char* name;
  Options options;
};

class SafRoundTrip : public testing::TestWithParam<Format> {};

TEST_P(SafRoundTrip, EveryMemberReadsBackAsWritten) {
  testing_support::TempDir dir;
  const ComPtr<IArchive> archive(OpenSafArchive(archive_test::WriteSaf(dir, "a.saf", Members(), GetParam().options)));
  ASSERT_TRUE(archive);
  for (const auto& member : Members()) {
    EXPECT_EQ(Load(archive.get(), member.path), archive_test::ToString(member.data))
        << platform::Utf16ToUtf8(member.path);
    // An empty member counts as not compressed even in an archive whose other members are encoded.
    EXPECT_EQ(archive->IsCompressed(member.path),
              GetParam().options.encoding != Encoding::kStored && !member.data.empty());
  }
  std::vector<std::string> listed;
  for (const auto& entry : archive->EnumFiles()) listed.push_back(platform::Utf16ToUtf8(entry.path));
  // The listing follows the names, not the order of writing: "bgm/x.ogg" was written before
  // "bgm/se/a.wav" but comes after it.
  EXPECT_EQ(listed, (std::vector<std::string>{"_start.txt", "bgm/se/a.wav", "bgm/x.ogg", "big.bin", "cg/bg背景.png",
                                              "empty.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, SafRoundTrip,
    testing::Values(Format{"v5_stored", {5, Encoding::kStored, false}}, Format{"v5_zlib", {5, Encoding::kZlib, false}},
                    Format{"v5_zlib_scrambled", {5, Encoding::kZlib, true}},
                    Format{"v6_stored", {6, Encoding::kStored, false}},
                    Format{"v6_stored_scrambled", {6, Encoding::kStored, true}},
                    Format{"v6_zlib", {6, Encoding::kZlib, false}}, Format{"v6_lzss", {6, Encoding::kLzss, false}},
                    Format{"v6_lzss_scrambled", {6, Encoding::kLzss, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is the archive version, so each look-up rule has to hold for both directory
// formats.
class SafLookUp : public testing::TestWithParam<uint8_t> {
 protected:
  void SetUp() override {
    // "hollow" is a folder without members. Two names take exactly 20 bytes in code page 932,
    // where a kanji takes two: 2 + 8 * 2 + 2 = 20 for the mixed one.
    archive_.reset(OpenSafArchive(archive_test::WriteSaf(
        dir_, "a.saf",
        {File(u"bgm/x.ogg", "ogg"), File(u"file", "plain"), {u"hollow", {}, true},
         File(u"twenty_bytes_name.tx", "20"), File(u"a漢字.txt", "kanji"), File(u"ab漢字漢字漢字漢字.t", "full")},
        {GetParam(), Encoding::kStored, false})));
    ASSERT_TRUE(archive_);
  }

  testing_support::TempDir dir_;
  ComPtr<IArchive> archive_;
};

TEST_P(SafLookUp, PathsMatchWithoutRegardToCaseOrSeparator) {
  for (const char16_t* path : {u"bgm/x.ogg", u"bgm\\x.ogg", u"BGM/X.OGG"}) EXPECT_EQ(Load(archive_.get(), path), "ogg");
  // A leading separator searches an empty first component.
  EXPECT_FALSE(archive_->Exists(u"/bgm/x.ogg"));
  // Folders exist as records, with or without members, but cannot be opened as files.
  EXPECT_TRUE(archive_->Exists(u"bgm"));
  EXPECT_TRUE(archive_->Exists(u"hollow"));
  EXPECT_EQ(archive_->OpenFile(u"bgm"), nullptr);
  EXPECT_FALSE(archive_->Exists(u"hollow/x"));
  // A missing member gives a plain false or null, so callers need no check for existence first.
  EXPECT_FALSE(archive_->IsCompressed(u"missing"));
  EXPECT_EQ(archive_->OpenCompressed(u"missing"), nullptr);
  // A path never walks through a file record.
  EXPECT_FALSE(archive_->Exists(u"file/x.ogg"));
  EXPECT_EQ(Load(archive_.get(), u"TWENTY_BYTES_NAME.TX"), "20");
  // Only the Latin letters around the kanji change case; the two-byte characters have to match as
  // they are.
  EXPECT_EQ(Load(archive_.get(), u"A漢字.TXT"), "kanji");
  EXPECT_EQ(Load(archive_.get(), u"ab漢字漢字漢字漢字.t"), "full") << "20 bytes, 12 characters";
}

INSTANTIATE_TEST_SUITE_P(BothVersions, SafLookUp, testing::Values(5, 6));

TEST(SafArchive, ALeadingSeparatorFindsARootChildWithAnEmptyName) {
  archive_test::RawSaf6 raw;
  // The root's only child is a folder with an empty name, and that folder holds "x". The path "/x"
  // splits into an empty component and "x" and so finds it, while a bare "x" searches the root and
  // does not.
  raw.records = {{"", true, 1, 0, 1}, {"", true, 2, 0, 1}, {"x", false, 1, 1, 0}};
  raw.sectors = {{1, "x"}};
  testing_support::TempDir dir;
  dir.Write("a.saf", raw.Build());
  const ComPtr<IArchive> archive(OpenSafArchive(dir.File("a.saf")));
  ASSERT_TRUE(archive);
  EXPECT_EQ(Load(archive.get(), u"/x"), "x");
  EXPECT_EQ(Load(archive.get(), u"\\x"), "x");
  EXPECT_FALSE(archive->Exists(u"x"));
}

TEST(SafArchive, ListedPathsAreCutTo259Characters) {
  testing_support::TempDir dir;
  // The whole path has 200 + 1 + 100 = 301 characters, so the listing keeps the folder, the
  // separator and 58 characters of the name.
  const std::u16string folder(200, u'd'), name(100, u'n');
  const ComPtr<IArchive> archive(
      OpenSafArchive(archive_test::WriteSaf(dir, "a.saf", {File(folder + u"/" + name, "x")}, {})));
  ASSERT_TRUE(archive);
  const auto files = archive->EnumFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].path, (folder + u"/" + name).substr(0, 259));
  EXPECT_EQ(Load(archive.get(), folder + u"/" + name), "x") << "the look-up itself has no limit";
}

TEST(SafArchive, NestedArchiveReadsRelativeToItsOwnStart) {
  testing_support::TempDir dir;
  // The finished bytes of the inner archive become ordinary member data of the outer one.
  const std::vector<uint8_t> inner = archive_test::BuildSaf({File(u"in/x.txt", "inner text")}, {});
  // The padding member comes first, so the inner archive lies well behind the start of the outer
  // data and a missing base offset would read the wrong bytes.
  const ComPtr<IArchive> outer(OpenSafArchive(
      archive_test::WriteSaf(dir, "a.saf", {File(u"pad.bin", Pattern(5000)), {u"sub.saf", inner}}, {})));
  ASSERT_TRUE(outer);
  const ComPtr<IArchive> nested(outer->OpenArchive(u"SUB.saf"));
  ASSERT_TRUE(nested);
  EXPECT_EQ(Load(nested.get(), u"in/x.txt"), "inner text");
  const auto files = nested->EnumFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].offset, 2048u);  // its own sector 1, without the outer position
  // The member exists, but its text is not an archive, so the result is null just as for a missing
  // name.
  EXPECT_EQ(outer->OpenArchive(u"pad.bin"), nullptr);
  EXPECT_EQ(outer->OpenArchive(u"missing"), nullptr);
}

TEST(SafArchive, RefusesMissingFilesAndUnknownVersions) {
  testing_support::TempDir dir;
  EXPECT_EQ(OpenSafArchive(dir.File("missing.saf")), nullptr);
  std::string bytes = archive_test::ToString(archive_test::BuildSaf({File(u"a", "b")}, {}));
  // Byte 1 of the header holds the version.
  bytes[1] = 7;
  dir.Write("v7.saf", bytes);
  // Has to exist before the open call, since it collects the debug output written from here on.
  platform::DebugOutputCapture capture;
  EXPECT_EQ(OpenSafArchive(dir.File("v7.saf")), nullptr);
  EXPECT_NE(capture.Text().find(u"未対応のSAF形式"), std::u16string::npos);
  // The line number is part of the expected message, so it stays the same wherever the code that
  // reports it stands.
  EXPECT_NE(capture.Text().find(u"line 1787"), std::u16string::npos);
}

TEST(SafArchive, OpenObjectsHoldTheArchive) {
  testing_support::TempDir dir;
  // Raw pointers, because the test checks the exact count that each Release returns.
  IArchive* archive = OpenSafArchive(archive_test::WriteSaf(dir, "a.saf", {File(u"a.txt", "abc")}, {}));
  ASSERT_NE(archive, nullptr);
  ICompressedFile* decoder = archive->OpenCompressed(u"a.txt");
  IMappingFile* mapping = archive->OpenMapping(u"a.txt");
  ASSERT_NE(decoder, nullptr);
  ASSERT_NE(mapping, nullptr);
  // GetSelf adds a reference of its own. With the first one and those of the two member files the
  // count is now 4, so the two releases below give 3 and 2.
  EXPECT_EQ(archive->GetSelf(), archive);
  EXPECT_EQ(archive->Release(), 3);
  // The test owns no reference to the archive after this and must not use the pointer again.
  EXPECT_EQ(archive->Release(), 2);  // still held through the decoder's and the mapping's member files
  char bytes[3];
  EXPECT_EQ(decoder->ReadAll(bytes), 3u);
  EXPECT_EQ(std::string(bytes, 3), "abc");
  // Frees the decoder along with its hold on the archive; the mapping's hold is the last one and
  // keeps the next call working.
  EXPECT_EQ(decoder->Release(), 0);
  // Offset 0 and length 0 map the whole member.
  EXPECT_EQ(std::string(static_cast<const char*>(mapping->MapView(0, 0)), 3), "abc");
  EXPECT_EQ(mapping->Release(), 0);
}

}  // namespace
