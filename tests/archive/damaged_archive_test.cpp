/*
 * Opens damaged version 6 and version 5 archives and checks where the damage is noticed. A broken
 * header, name pool or directory tree makes the whole archive fail to open, while a member whose
 * bytes lie outside the file or the enclosing member is merely not found. A decoded size that is
 * impossible for the stored size is refused later still, when the member is opened for decoding.
 * The images come from RawSaf6, either built with a bad record or built whole and then patched.
 */
#include <gtest/gtest.h>

#include <string>

#include "archive/archive.h"
#include "archive/saf_format.h"
#include "archive_fixture.h"
#include "lib/combase/com_ptr.h"
#include "raw_saf.h"
#include "support/temp_dir.h"

namespace {

using archive_test::FlatArchive;
using archive_test::Load;
using archive_test::RawRecord;
using archive_test::RawSaf6;

// The result is empty when the archive is refused, so tests can check it directly.
ComPtr<IArchive> OpenBytes(const testing_support::TempDir& dir, const std::string& bytes) {
  dir.Write("a.saf", bytes);
  return ComPtr<IArchive>(OpenSafArchive(dir.File("a.saf")));
}

// Overwrites as many bytes as the replacement has, so the length and all later offsets stay the
// same.
std::string Patched(std::string bytes, size_t at, std::string replacement) {
  return bytes.replace(at, replacement.size(), replacement);
}

// For a directory, a is the index of its first child and c the number of children: the root holds
// records 1 and 2, "dir" holds record 3. For a file, a is the sector, s the stored size and c the
// decoded size, with 0 for a member stored as it is.
std::string Valid() {
  RawSaf6 raw;
  raw.records = {{"", true, 1, 0, 2}, {"dir", true, 3, 0, 1}, {"a.txt", false, 1, 3, 0}, {"b.txt", false, 2, 2, 0}};
  raw.sectors = {{1, "abc"}, {2, "bb"}};
  return raw.Build();
}

TEST(DamagedArchive, TheValidBaseOpens) {
  testing_support::TempDir dir;
  const auto archive = OpenBytes(dir, Valid());
  ASSERT_TRUE(archive);
  EXPECT_EQ(Load(archive.get(), u"a.txt"), "abc");
  EXPECT_EQ(Load(archive.get(), u"dir/b.txt"), "bb");
}

TEST(DamagedArchive, ABrokenDirectoryDoesNotOpen) {
  // No sectors are added, so a refusal can come only from the records.
  auto tree = [](std::vector<RawRecord> records) {
    RawSaf6 raw;
    raw.records = std::move(records);
    return raw.Build();
  };
  // The four names take 1 + 4 + 6 + 6 = 17 bytes with their terminators, the 17 used below.
  const std::string valid = Valid();
  // The pool ends with the terminator of "b.txt"; zeros follow it, but outside the pool.
  const size_t poolEnd = saf::kHeaderSize6 + 4 * saf::kRecordSize6 + 17;
  // In the wrapping range the first child 0xFFFFFFFF plus 2 children gives 1 in 32 bits, which a
  // plain check of the sum against the 2 records would let through.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"an empty file", ""},
      {"half a version 6 header", valid.substr(0, 5)},
      {"half a version 5 header", std::string("\0\x05\x01", 3)},
      {"no records", Patched(valid, 2, std::string("\0\0", 2))},
      {"records past the end", valid.substr(0, saf::kHeaderSize6 + 3 * saf::kRecordSize6)},
      {"version 5 records past the end", std::string("\0\x05\x02\0", 4) + std::string(40, ' ')},
      {"a pool past the end", Patched(valid, 4, "\xFF\xFF\0\0")},
      {"a name outside the pool", Patched(valid, saf::kHeaderSize6 + saf::kRecordSize6, "\x40\0\0\x80")},
      {"a name without its terminator", Patched(valid, poolEnd - 1, "x")},
      {"children past the record count", tree({{"", true, 1, 0, 5}, {"a", false, 1, 1, 0}})},
      {"a directory that holds itself", tree({{"", true, 1, 0, 1}, {"d", true, 1, 0, 1}})},
      {"the root as a child", tree({{"", true, 1, 0, 1}, {"d", true, 0, 0, 1}})},
      {"a record with two parents", tree({{"", true, 1, 0, 2}, {"d", true, 2, 0, 1}, {"a", false, 1, 1, 0}})},
      {"a child range that wraps", tree({{"", true, 0xFFFFFFFF, 0, 2}, {"a", false, 1, 1, 0}})},
  };
  testing_support::TempDir dir;
  for (const auto& c : cases) EXPECT_FALSE(OpenBytes(dir, c.bytes)) << c.what;
}

TEST(DamagedArchive, AMemberWhoseBytesAreNotThereIsNotFound) {
  testing_support::TempDir dir;
  // The data ends two bytes into sector 1. "past.bin" starts far behind that, and "long.bin"
  // starts inside the file but runs out of it; neither stops the archive from opening.
  RawSaf6 raw = FlatArchive({{"past.bin", false, 100, 10, 0}, {"long.bin", false, 1, 5000, 0}, {"ok", false, 1, 2, 0}});
  raw.sectors = {{1, "ok"}};
  const auto archive = OpenBytes(dir, raw.Build());
  ASSERT_TRUE(archive);
  for (const char16_t* path : {u"past.bin", u"long.bin"}) {
    EXPECT_FALSE(archive->Exists(path));
    EXPECT_EQ(archive->OpenFile(path), nullptr);
    EXPECT_EQ(archive->OpenCompressed(path), nullptr);
    EXPECT_EQ(archive->OpenMapping(path), nullptr);
  }
  EXPECT_EQ(Load(archive.get(), u"ok"), "ok");
  ASSERT_EQ(archive->EnumFiles().size(), 1u);
  EXPECT_EQ(archive->EnumFiles()[0].path, u"ok");
}

TEST(DamagedArchive, ANestedArchiveEndsWithItsMember) {
  testing_support::TempDir dir;
  RawSaf6 inner = FlatArchive({{"x", false, 1, 3, 0}});
  inner.sectors = {{1, "xyz"}};
  const std::string innerBytes = inner.Build();
  // The outer member holds only the inner directory, not the inner member's sector.
  RawSaf6 outer = FlatArchive({{"in.saf", false, 1, 2048, 0}});
  // All 2051 bytes of the inner archive are written although the record claims 2048, so "xyz" does
  // lie in the outer file, right behind the member. A check against the end of the file would
  // wrongly find it.
  outer.sectors = {{1, innerBytes}};
  const auto archive = OpenBytes(dir, outer.Build());
  ASSERT_TRUE(archive);
  const ComPtr<IArchive> nested(archive->OpenArchive(u"in.saf"));
  ASSERT_TRUE(nested);
  EXPECT_FALSE(nested->Exists(u"x"));
}

TEST(DamagedArchive, ADecodedSizeNoEncoderCouldReachIsRefused) {
  testing_support::TempDir dir;
  // Deflate expands by at most about 1032 to 1. Four stored bytes may therefore claim 4128 decoded
  // bytes, but not 4129.
  RawSaf6 raw = FlatArchive({{"huge", false, 1, 4, 4 * 1032 + 1}, {"edge", false, 1, 4, 4 * 1032}});
  raw.sectors = {{1, "zzzz"}};
  const auto archive = OpenBytes(dir, raw.Build());
  ASSERT_TRUE(archive);
  EXPECT_TRUE(archive->Exists(u"huge"));
  EXPECT_TRUE(archive->IsCompressed(u"huge"));
  EXPECT_EQ(archive->OpenCompressed(u"huge"), nullptr);
  EXPECT_EQ(Load(archive.get(), u"huge"), "<none>");
  const ComPtr<ICompressedFile> edge(archive->OpenCompressed(u"edge"));
  ASSERT_TRUE(edge);
  // The size comes from the record, before anything is decoded; "zzzz" is no real stream.
  EXPECT_EQ(edge->GetSize(), 4u * 1032);
}

}  // namespace
