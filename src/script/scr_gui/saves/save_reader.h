#pragma once
// Reads the texts and numbers of a save file one after another without passing the file's end: a
// text without its NUL, or a number cut short, ends the reading there.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class SaveFileReader {
 public:
  // Reads from offset on; an offset past the end reads nothing.
  SaveFileReader(std::span<const uint8_t> file, size_t offset);

  // The next text: its first maxBytes bytes, cut on a whole character, and the rest of it skipped.
  // Nothing when the file ends before the NUL.
  std::optional<std::string> Text(size_t maxBytes);
  std::optional<int32_t> Int32();
  // The texts up to the empty one that ends the list, or up to the end of the file.
  std::vector<std::string> TextList(size_t maxBytes);

 private:
  std::span<const uint8_t> file_;
  size_t position_;
};
