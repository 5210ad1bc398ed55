/*
 * Walks a byte span with one position that moves only forward and never passes the end. A failed
 * read moves it to the end, so the reads after it find nothing either.
 */
#include "script/scr_gui/saves/save_reader.h"

#include <algorithm>
#include <string_view>

#include "lib/byte_order.h"
#include "platform/cp932.h"

SaveFileReader::SaveFileReader(std::span<const uint8_t> file, size_t offset)
    : file_(file), position_(std::min(offset, file.size())) {}

std::optional<std::string> SaveFileReader::Text(size_t maxBytes) {
  const auto rest = file_.subspan(position_);
  const auto nul = std::find(rest.begin(), rest.end(), uint8_t{0});
  if (nul == rest.end()) {
    position_ = file_.size();
    return std::nullopt;
  }
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), static_cast<size_t>(nul - rest.begin()));
  // Skips the full text, not the cut one: "abcdef" with maxBytes 4 returns "abcd" and advances 7.
  position_ += text.size() + 1;
  return std::string(text.substr(0, platform::Cp932CutLength(text, maxBytes)));
}

std::optional<int32_t> SaveFileReader::Int32() {
  // Cannot wrap, because position_ never exceeds the size.
  if (file_.size() - position_ < 4) {
    position_ = file_.size();
    return std::nullopt;
  }
  const int32_t value = static_cast<int32_t>(LoadU32(file_.data() + position_));
  position_ += 4;
  return value;
}

std::vector<std::string> SaveFileReader::TextList(size_t maxBytes) {
  std::vector<std::string> texts;
  // The closing empty text is consumed too, so the next read starts behind the list.
  for (std::optional<std::string> text = Text(maxBytes); text && !text->empty(); text = Text(maxBytes))
    texts.push_back(std::move(*text));
  return texts;
}
