#pragma once
// The SAF archive writer: builds archives of version 5 or 6 from members in memory or from a
// folder tree. Used by saftool, by the demo-data build and by tests that need fixtures.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saf_writer {

enum class Encoding { kStored, kZlib, kLzss };

struct Options {
  uint8_t version = 6;  // 5 or 6
  Encoding encoding = Encoding::kStored;  // LZSS needs version 6
  bool scramble = false;
};

struct Member {
  std::u16string path;  // relative, "/" or "\" between components
  std::vector<uint8_t> data;
  bool isDirectory = false;  // an (empty) directory; the members' own directories need none
};

// The bytes of the archive, or nothing with the reason in *error: a name that code page 932
// cannot spell or the version cannot hold, two members of one name (ASCII case ignored), a path
// with an empty, "." or ".." component, or more than the format can count.
std::optional<std::vector<uint8_t>> BuildArchive(const std::vector<Member>& members, const Options& options,
                                                 std::string* error);

// Builds and writes the archive; false with the reason in *error.
bool WriteArchive(std::u16string_view path, const std::vector<Member>& members, const Options& options,
                  std::string* error);

// Every file and folder below folder, or nothing with the reason in *error.
std::optional<std::vector<Member>> CollectFolder(std::u16string_view folder, std::string* error);

}  // namespace saf_writer
