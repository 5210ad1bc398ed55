/*
 * Owns one uniquely named folder for the life of the object. The constructor creates it or throws,
 * the other members join names onto the stored path to hand out UTF-16 paths or to move bytes, and
 * the destructor deletes the tree.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/utf8.h"

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kovani-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in the buffer it is given, so path_ can take the name only
  // after this call.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error_code a failed removal cannot throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::u16string TempDir::Path() const { return platform::Utf8ToUtf16(path_); }

std::u16string TempDir::File(const std::string& name) const { return platform::Utf8ToUtf16(path_ + "/" + name); }

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path full = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
