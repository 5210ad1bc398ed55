#pragma once
// Helpers of the archive tests: archives written with the archive writer into a temporary folder,
// and the bytes of a member read back through the interfaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive.h"
#include "lib/combase/com_ptr.h"
#include "support/temp_dir.h"
#include "tools/saf_writer.h"

namespace archive_test {

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

inline saf_writer::Member File(std::u16string path, const std::string& text) { return {std::move(path), Bytes(text)}; }

// Writes the archive as name in dir and returns its path.
inline std::u16string WriteSaf(const testing_support::TempDir& dir, const std::string& name,
                               const std::vector<saf_writer::Member>& members, const saf_writer::Options& options) {
  std::string error;
  const std::u16string path = dir.File(name);
  EXPECT_TRUE(saf_writer::WriteArchive(path, members, options, &error)) << error;
  return path;
}

inline std::vector<uint8_t> BuildSaf(const std::vector<saf_writer::Member>& members,
                                     const saf_writer::Options& options) {
  std::string error;
  auto bytes = saf_writer::BuildArchive(members, options, &error);
  EXPECT_TRUE(bytes) << error;
  return bytes ? *bytes : std::vector<uint8_t>{};
}

inline std::string ToString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The decoded member through LoadArchiveFile, or "<none>".
inline std::string Load(IArchive* archive, std::u16string_view path) {
  uint32_t size = 0;
  const std::unique_ptr<uint8_t[]> bytes(LoadArchiveFile(archive, path, &size));
  if (!bytes) return "<none>";
  return std::string(reinterpret_cast<const char*>(bytes.get()), size);
}

// The stored bytes through a member file.
inline std::string ReadStored(IArchive* archive, std::u16string_view path) {
  const ComPtr<IArchiveFile> file(archive->OpenFile(path));
  if (!file) return "<none>";
  std::string bytes(file->GetSize(), '\0');
  bytes.resize(file->Read(bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace archive_test
