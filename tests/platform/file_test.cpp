/*
 * Checks file access on real files and folders, with a fresh TempDir for each test that touches
 * the disk. One test follows a read handle from opening through positioned reads and seeks to
 * closing, and others cover path conversion, folder creation and listing. The last one covers
 * replacement and renaming, where a refused operation must leave the existing contents as they
 * were.
 */
#include "platform/file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_dir.h"

namespace {

using namespace platform;

TEST(File, BackslashIsASeparatorAndNamesAreUtf8) {
  EXPECT_EQ(NativePath(u"save\\save01.dat"), "save/save01.dat");
  EXPECT_EQ(NativePath(u"データ/a"), "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF/a");
}

TEST(File, ReadsWritesAndSeeks) {
  testing_support::TempDir dir;
  const std::u16string path = dir.File("f.bin");
  ASSERT_TRUE(WriteFileBytes(path, "0123456789", 10));
  const FileHandle file = OpenFileForRead(path);
  ASSERT_NE(file, kNoFile);
  EXPECT_EQ(GetFileSize(file), 10);
  char buffer[8] = {};
  // Offset 4 of "0123456789" is the digit 4, so three bytes from there are "456".
  EXPECT_EQ(ReadFileAt(file, buffer, 3, 4), 3);
  EXPECT_EQ(std::string(buffer, 3), "456");
  // Two back from the end is 10 - 2 = 8, which leaves just "89" for the next read.
  EXPECT_EQ(SeekFile(file, -2, SeekOrigin::kEnd), 8);
  EXPECT_EQ(ReadFile(file, buffer, 8), 2);  // a short read reports what was there
  EXPECT_EQ(std::string(buffer, 2), "89");
  EXPECT_EQ(ReadFileAt(file, buffer, 1, -1), -1);
  CloseFile(file);
  EXPECT_EQ(OpenFileForRead(dir.File("missing")), kNoFile);
  EXPECT_EQ(OpenFileForRead(dir.Path()), kNoFile);  // a folder is not a file
}

TEST(File, FoldersAreCreatedAndListed) {
  testing_support::TempDir dir;
  ASSERT_TRUE(CreateDirectories(dir.File("a\\b/c")));
  EXPECT_TRUE(IsDirectory(dir.File("a/b/c")));
  ASSERT_TRUE(WriteFileBytes(dir.File("a/file"), "x", 1));
  // "a/file" is a regular file by now, so it cannot be the parent of a folder.
  EXPECT_FALSE(CreateDirectories(dir.File("a/file/sub")));
  auto entries = ListDirectory(dir.File("a"));
  ASSERT_TRUE(entries);
  // Listing order is unspecified, so the entries are sorted by name before they are checked by
  // index.
  std::sort(entries->begin(), entries->end(), [](auto& x, auto& y) { return x.name < y.name; });
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].name, u"b");
  EXPECT_TRUE((*entries)[0].isDirectory);
  EXPECT_EQ((*entries)[1].name, u"file");
  EXPECT_FALSE((*entries)[1].isDirectory);
  EXPECT_FALSE(ListDirectory(dir.File("none")));
}

TEST(File, FlushedWritesReplaceWholeAndRenamesNeverReplace) {
  testing_support::TempDir dir;
  const std::u16string path = dir.File("slot.dat");
  ASSERT_TRUE(WriteFileBytes(path, "old", 3, FileFlush::kToDisk));
  ASSERT_TRUE(WriteFileBytes(path, "newer", 5, FileFlush::kToDisk));
  EXPECT_EQ(dir.Read("slot.dat"), "newer");
  // A flushed write must leave no ".tmp" sibling behind once the target has its new contents.
  EXPECT_FALSE(PathExists(dir.File("slot.dat.tmp")));
  EXPECT_FALSE(WriteFileBytes(dir.File("none/slot.dat"), "x", 1, FileFlush::kToDisk));

  // The limit is inclusive: five bytes pass a limit of 5, while a limit of 4 gives no result
  // instead of the first four bytes.
  EXPECT_EQ(ReadFileBytesUpTo(path, 5).value_or(std::vector<uint8_t>{}).size(), 5u);
  EXPECT_FALSE(ReadFileBytesUpTo(path, 4));

  dir.Write("other.dat", "other");
  EXPECT_FALSE(RenameFileNoReplace(dir.File("other.dat"), path));
  EXPECT_EQ(dir.Read("slot.dat"), "newer");
  EXPECT_EQ(dir.Read("other.dat"), "other");
  EXPECT_TRUE(RenameFileNoReplace(dir.File("other.dat"), dir.File("moved.dat")));
  EXPECT_FALSE(PathExists(dir.File("other.dat")));
  EXPECT_EQ(dir.Read("moved.dat"), "other");
  EXPECT_FALSE(RenameFileNoReplace(dir.File("missing.dat"), dir.File("x.dat")));

  EXPECT_TRUE(FlushFolder(dir.Path()));
  EXPECT_FALSE(FlushFolder(dir.File("none")));
}

}  // namespace
