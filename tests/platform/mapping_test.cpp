/*
 * Maps parts of a temporary file and checks which ranges are accepted, how views are released and
 * that the mapping works after its file handle is closed.
 */
#include "platform/mapping.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file.h"
#include "support/temp_dir.h"

namespace {

TEST(Mapping, MapsOnlyRangesInsideTheFile) {
  testing_support::TempDir dir;
  const size_t page = platform::AllocationGranularity();
  // The file is one allocation unit plus 100 bytes, with a marker at the first byte of the second
  // unit, so a view at the wrong offset would show 'a'.
  std::string bytes(page + 100, 'a');
  bytes[page] = 'B';
  dir.Write("f", bytes);
  const platform::FileHandle file = platform::OpenFileForRead(dir.File("f"));
  ASSERT_NE(file, platform::kNoFile);
  const platform::MappingHandle mapping = platform::CreateFileMapping(file);
  platform::CloseFile(file);  // the mapping has a descriptor of its own
  ASSERT_NE(mapping, platform::kNoMapping);

  const auto* view = static_cast<const char*>(platform::MapFileView(mapping, page, 100));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view[0], 'B');
  EXPECT_TRUE(platform::UnmapFileView(view));
  EXPECT_FALSE(platform::UnmapFileView(view)) << "a view is unmapped once";

  // The range must end within the file: 100 bytes from this offset just fit, and 101 go one past
  // the end.
  EXPECT_EQ(platform::MapFileView(mapping, page, 101), nullptr);
  EXPECT_EQ(platform::MapFileView(mapping, 2 * page, 1), nullptr);
  EXPECT_EQ(platform::MapFileView(mapping, 1, 10), nullptr) << "the offset must be aligned";
  EXPECT_EQ(platform::MapFileView(mapping, 0, 0), nullptr);
  EXPECT_EQ(platform::MapFileView(platform::kNoMapping, 0, 1), nullptr);
  platform::CloseFileMapping(mapping);
}

}  // namespace
