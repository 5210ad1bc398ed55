/*
 * Opens a plain folder through the archive interface and checks that it behaves like an archive
 * file. The fixture writes a small tree, opens its "data" folder and looks members up by path,
 * matching each component without regard to case. A file next to that folder serves as the target
 * for paths that try to leave it. Other tests cover the order of the listing, archives stored
 * inside the folder and how long the folder archive lives.
 */
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "archive_fixture.h"
#include "lib/combase/com_ptr.h"
#include "platform/utf8.h"
#include "support/temp_dir.h"

namespace {

using archive_test::Load;
using archive_test::ReadStored;

class DirArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("data/Script/_start.txt", "start");
    dir_.Write("data/bgm/x.ogg", "ogg!");
    dir_.Write("data/bgm/SE/a.wav", "wave");
    // This file really exists one level above the opened folder, so a path that got out would find
    // it and fail the test.
    dir_.Write("outside.txt", "secret");
    archive_.reset(OpenDirArchive(dir_.File("data")));
    ASSERT_TRUE(archive_);
  }

  // The folder has to outlive the archive, and members are destroyed in reverse order.
  testing_support::TempDir dir_;
  ComPtr<IArchive> archive_;
};

TEST_F(DirArchiveTest, FindsMembersWithoutRegardToCaseComponentByComponent) {
  // Both separators work, and "." and empty components are skipped.
  for (const char16_t* path : {u"script/_START.TXT", u"SCRIPT\\_start.txt", u"Script/_start.txt", u"./script//_start.txt"})
    EXPECT_EQ(Load(archive_.get(), path), "start") << platform::Utf16ToUtf8(path);
  EXPECT_EQ(Load(archive_.get(), u"BGM/se/A.WAV"), "wave");
  EXPECT_TRUE(archive_->Exists(u"bgm"));
  EXPECT_TRUE(archive_->Exists(u"BGM/SE"));
  EXPECT_FALSE(archive_->Exists(u"bgm/y.ogg"));
  EXPECT_FALSE(archive_->IsCompressed(u"bgm/x.ogg"));
  // A folder is a record, not a file.
  EXPECT_EQ(archive_->OpenFile(u"bgm"), nullptr);
}

TEST_F(DirArchiveTest, PrefersTheExactSpellingWhenSeveralMatch) {
  // Needs a file system that tells case apart; elsewhere this would overwrite "x.ogg". The file is
  // added after the archive was opened and still has to be found.
  dir_.Write("data/bgm/X.ogg", "upper");
  EXPECT_EQ(Load(archive_.get(), u"bgm/X.ogg"), "upper");
  EXPECT_EQ(Load(archive_.get(), u"bgm/x.ogg"), "ogg!");
  // No exact match exists, and "X" (0x58) comes before "x" (0x78).
  EXPECT_EQ(Load(archive_.get(), u"BGM/x.OGG"), "upper");  // the first in code unit order
}

TEST_F(DirArchiveTest, RefusesPathsThatLeaveTheFolder) {
  const std::u16string absolute = dir_.File("outside.txt");
  // Parent steps with either separator, an absolute path, a leading separator and a drive prefix
  // are all refused by each way of reaching a member.
  for (const std::u16string& path : std::vector<std::u16string>{u"../outside.txt", u"bgm/../../outside.txt",
                                                                 u"bgm\\..\\x.ogg", absolute, u"\\outside.txt",
                                                                 u"C:outside.txt"}) {
    EXPECT_FALSE(archive_->Exists(path)) << platform::Utf16ToUtf8(path);
    EXPECT_EQ(archive_->OpenFile(path), nullptr);
    EXPECT_EQ(Load(archive_.get(), path), "<none>");
  }
}

TEST_F(DirArchiveTest, ListsEveryFileDepthFirstInNameOrder) {
  const auto files = archive_->EnumFiles();
  std::vector<std::pair<std::string, uint64_t>> listed;
  for (const auto& f : files) listed.emplace_back(platform::Utf16ToUtf8(f.path), f.size);
  // Capitals sort before small letters in code unit order, so "Script" precedes "bgm" and "SE"
  // precedes "x.ogg".
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, uint64_t>>{
                        {"Script/_start.txt", 5}, {"bgm/SE/a.wav", 4}, {"bgm/x.ogg", 4}}));
}

TEST_F(DirArchiveTest, MemberFilesKeepTheArchiveAlive) {
  // A raw pointer, so that the test controls the references itself and can check the count at the
  // end.
  IArchiveFile* file = archive_->OpenFile(u"bgm/x.ogg");
  ASSERT_NE(file, nullptr);
  // From here on only the member file holds the archive.
  archive_.reset();
  void* owner = nullptr;
  ASSERT_EQ(file->QueryInterface(IArchive::kIid, &owner), S_OK);
  EXPECT_TRUE(static_cast<IArchive*>(owner)->Exists(u"script"));
  // Gives back the reference that QueryInterface added; the file keeps its own and can still read.
  static_cast<IArchive*>(owner)->Release();
  char bytes[8] = {};
  EXPECT_EQ(file->Read(bytes, sizeof bytes), 4u);
  EXPECT_EQ(file->Release(), 0);
}

TEST_F(DirArchiveTest, ReadsAnArchiveFileStoredInTheFolderAsVersion6) {
  // Written after SetUp opened the folder, so the look-up has to see later files.
  archive_test::WriteSaf(dir_, "data/inner.saf", {archive_test::File(u"a/b.txt", "nested")}, {});
  const ComPtr<IArchive> inner(archive_->OpenArchive(u"INNER.SAF"));
  ASSERT_TRUE(inner);
  EXPECT_EQ(Load(inner.get(), u"a/b.txt"), "nested");
  EXPECT_EQ(archive_->OpenArchive(u"missing.saf"), nullptr);
}

TEST(DirArchive, OpensOnlyAnExistingFolder) {
  testing_support::TempDir dir;
  dir.Write("file", "x");
  EXPECT_EQ(OpenDirArchive(dir.File("missing")), nullptr);
  // A path to a file is no folder and is refused like a missing one.
  EXPECT_EQ(OpenDirArchive(dir.File("file")), nullptr);
  // A trailing separator of either kind is accepted.
  for (const std::u16string& path : {dir.Path() + u"/", dir.Path() + u"\\", dir.Path()}) {
    const ComPtr<IArchive> archive(OpenDirArchive(path));
    ASSERT_TRUE(archive);
    // The capitals show that the look-up works the same whichever way the folder's path ended.
    EXPECT_EQ(ReadStored(archive.get(), u"FILE"), "x");
  }
}

}  // namespace
