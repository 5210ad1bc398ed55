/*
 * Checks the objects an archive hands out for one member: the file, the decoder and the mapping.
 * The fixture opens the second member of a small archive, so a position that was wrongly counted
 * from the start of the archive would give other bytes or a wrong offset. The tests then seek,
 * read, clone, query and map right at the borders of its 20 bytes. A last test cuts the archive
 * file short and expects the member to be gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "archive/archive.h"
#include "archive_fixture.h"
#include "lib/combase/com_ptr.h"
#include "lib/file_util.h"
#include "support/temp_dir.h"

namespace {

using archive_test::File;

// A member that does not start the archive's data, so positions are relative to its own start.
class MemberFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The directory takes sector 0 and the 3000 bytes of the first member take sectors 1 and 2, so
    // the second member starts at sector 3.
    archive_.reset(OpenSafArchive(archive_test::WriteSaf(
        dir_, "a.saf", {File(u"a_first", std::string(3000, 'f')), File(u"b_member", "0123456789abcdefghij")}, {})));
    ASSERT_TRUE(archive_);
    file_.reset(archive_->OpenFile(u"b_member"));
    ASSERT_TRUE(file_);
  }

  // Destruction runs from the file to the archive to the folder, so nothing is left open when the
  // folder is removed.
  testing_support::TempDir dir_;
  ComPtr<IArchive> archive_;
  ComPtr<IArchiveFile> file_;
};

TEST_F(MemberFileTest, SeeksOnlyInsideTheMember) {
  struct Case {
    int64_t offset;
    uint32_t origin;
    int64_t result;
  };
  ASSERT_EQ(file_->Seek(5, FILE_BEGIN), 5);
  // The end itself, 20, is a valid position and 21 is not; an unknown origin such as 7 is refused.
  // INT64_MAX from the end would overflow if it were simply added to 20.
  for (const Case& c : {Case{0, FILE_END, 20}, Case{1, FILE_END, -1}, Case{-1, FILE_BEGIN, -1},
                        Case{-20, FILE_END, 0}, Case{-21, FILE_END, -1}, Case{21, FILE_BEGIN, -1},
                        Case{3, 7, -1}, Case{INT64_MIN, FILE_CURRENT, -1}, Case{INT64_MAX, FILE_END, -1}}) {
    // Every case starts from 5, so a refused seek that moved the position would be noticed.
    ASSERT_EQ(file_->Seek(5, FILE_BEGIN), 5);
    EXPECT_EQ(file_->Seek(c.offset, c.origin), c.result) << c.offset << " from " << c.origin;
    EXPECT_EQ(file_->Tell(), c.result >= 0 ? c.result : 5) << "a refused seek leaves the position";
  }
  // The last case was refused, so the position is still 5 and 5 + 3 gives 8.
  EXPECT_EQ(file_->Seek(3, FILE_CURRENT), 8);
  EXPECT_EQ(file_->GetRawPosition(), 3 * 2048u + 8) << "after the directory's sector and the first member's two";
}

TEST_F(MemberFileTest, ReadsStopAtTheMemberEnd) {
  char buffer[100];
  ASSERT_EQ(file_->Seek(-10, FILE_END), 10);
  // Only 10 bytes are left; a short count is the normal sign of the end, and the next read gives
  // 0.
  EXPECT_EQ(file_->Read(buffer, 100), 10u);
  EXPECT_EQ(std::string(buffer, 10), "abcdefghij");
  EXPECT_EQ(file_->Read(buffer, 100), 0u);
  EXPECT_EQ(file_->Tell(), 20);
}

TEST_F(MemberFileTest, CloneHasItsOwnPosition) {
  file_->Seek(4, FILE_BEGIN);
  const ComPtr<IArchiveFile> clone(file_->Clone());
  // The clone takes over position 4 and then moves on its own, so both read "456".
  ASSERT_TRUE(clone);
  char a[3], b[3];
  EXPECT_EQ(clone->Read(a, 3), 3u);
  EXPECT_EQ(std::string(a, 3), "456");
  EXPECT_EQ(file_->Read(b, 3), 3u);
  EXPECT_EQ(std::string(b, 3), "456");
  // A system file handle carries one position, so sharing it would let one object disturb the
  // other.
  EXPECT_NE(clone->GetHandle(), file_->GetHandle());
}

TEST_F(MemberFileTest, AnswersItsInterfacesAndItsArchive) {
  void* out = nullptr;
  EXPECT_EQ(file_->QueryInterface(IUnknown::kIid, &out), S_OK);
  EXPECT_EQ(out, static_cast<IUnknown*>(file_.get()));
  // Each successful query added a reference, which has to be given back through the object that
  // was returned.
  file_->Release();
  EXPECT_EQ(file_->QueryInterface(IArchiveFile::kIid, &out), S_OK);
  file_->Release();
  // A member file answers for the archive it came from, so this reference belongs to the archive
  // and is released there.
  EXPECT_EQ(file_->QueryInterface(IArchive::kIid, &out), S_OK);
  EXPECT_EQ(out, archive_.get());
  archive_->Release();
  EXPECT_EQ(file_->QueryInterface(ICompressedFile::kIid, &out), E_NOINTERFACE);
  // The pointer still held the archive from the query before, so null shows that a failed query
  // clears it.
  EXPECT_EQ(out, nullptr);

  const ComPtr<ICompressedFile> decoder(archive_->OpenCompressed(u"b_member"));
  ASSERT_TRUE(decoder);
  // The decoder hands out its member file but, unlike that file, does not answer for the archive.
  EXPECT_EQ(decoder->QueryInterface(IArchiveFile::kIid, &out), S_OK);
  EXPECT_EQ(static_cast<IArchiveFile*>(out)->GetSize(), 20u);
  static_cast<IArchiveFile*>(out)->Release();
  EXPECT_EQ(decoder->QueryInterface(IArchive::kIid, &out), E_NOINTERFACE);
}

TEST_F(MemberFileTest, MapsAnyOffsetOfTheMemberAndNothingOutsideIt) {
  const ComPtr<IMappingFile> mapping(archive_->OpenMapping(u"b_member"));
  ASSERT_TRUE(mapping);
  EXPECT_EQ(mapping->GetSize(), 20u);
  // Offset 7 is not on a boundary where the system can start a view, so the mapping has to start
  // earlier and return a pointer moved forward.
  const auto* view = static_cast<const char*>(mapping->MapView(7, 3));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view, 3), "789");
  // Length 0 means up to the end of the member: 20 - 15 = 5 bytes.
  view = static_cast<const char*>(mapping->MapView(15, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view, 5), "fghij");
  EXPECT_EQ(mapping->MapView(21, 0), nullptr);
  EXPECT_EQ(mapping->MapView(20, 0), nullptr) << "nothing is left to map";
  // 10 + 11 = 21 is one byte too many, and the request is refused rather than shortened.
  EXPECT_EQ(mapping->MapView(10, 11), nullptr);

  const ComPtr<IMappingFile> clone(mapping->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(std::string(static_cast<const char*>(clone->MapView(0, 2)), 2), "01");
}

TEST(MappingFile, NeverMapsPastTheEndOfTheFile) {
  testing_support::TempDir dir;
  const std::u16string path = archive_test::WriteSaf(dir, "a.saf", {File(u"x", "tail")}, {});
  std::string bytes = dir.Read("a.saf");
  // The member starts at 2048 and has 4 bytes, of which 2 remain in the file.
  bytes.resize(2048 + 2);  // the member now claims two bytes past the end
  dir.Write("a.saf", bytes);
  const ComPtr<IArchive> archive(OpenSafArchive(path));
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->OpenMapping(u"x"), nullptr);
  EXPECT_FALSE(archive->Exists(u"x"));
}

}  // namespace
