/*
 * Reads and writes single values of an INI-style file in code page 932. Both entry points split
 * the file into lines kept byte for byte, find the first section of the given name and look for
 * the key inside it. Reading decodes the value or returns the fallback; writing changes or inserts
 * a line and writes the whole file back, so other entries, comments and their order survive.
 * Nothing is kept between calls.
 */
#include "platform/profile.h"

#include <optional>
#include <vector>

#include "platform/cp932.h"
#include "platform/file.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Only a to z are folded; other letters, full-width ones included, must match exactly.
char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// Decoding comes first because the second byte of a double-byte character can equal an ASCII
// letter, and folding raw bytes would confuse different characters.
bool SameName(std::string_view bytes, std::u16string_view name) {
  const std::u16string decoded = Cp932ToUtf16(bytes);
  if (decoded.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (FoldAscii(decoded[i]) != FoldAscii(name[i])) return false;
  return true;
}

// One line of the file as it is on disk, with its line end.
struct Line {
  std::string bytes;
  std::string_view Content() const {
    std::string_view text = bytes;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
  }
  // The section name when this is a section line.
  std::optional<std::string_view> Section() const {
    std::string_view text = Trim(Content());
    if (text.empty() || text.front() != '[') return std::nullopt;
    const size_t close = text.find(']');
    // substr takes a length: in "[ab]" the bracket is at 3, so 2 characters are taken. Without a
    // closing bracket the rest of the line is the name.
    return Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  }
  bool IsKey(std::u16string_view key) const {
    const std::string_view text = Content();
    // A byte search works for '=' (0x3D), because second bytes in code page 932 start at 0x40.
    const size_t equals = text.find('=');
    return equals != std::string_view::npos && SameName(Trim(text.substr(0, equals)), key);
  }
  // Blanks trimmed, then one pair of single or double quotes around the whole value removed.
  std::string_view Value() const {
    const std::string_view text = Content();
    // Expects a line that IsKey accepted. The first '=' splits it, so "a=b=c" has the value "b=c".
    std::string_view value = Trim(text.substr(text.find('=') + 1));
    // The size test keeps a single quote character from serving as both ends. Blanks inside the
    // quotes survive, since trimming is already done.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
};

// The file's lines; an empty list for a file that does not exist, nothing for one that exists but
// cannot be read (so a write never replaces what it could not read).
std::optional<std::vector<Line>> ReadLines(std::u16string_view path) {
  std::vector<Line> lines;
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) {
    if (PathExists(path)) return std::nullopt;
    return lines;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    // A last line without '\n' runs to the end of the text. Each line holds at least one byte,
    // which WriteProfileString needs when it calls back() on it.
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back({std::string(text.substr(start, next - start))});
    start = next;
  }
  return lines;
}

// Where a section's lines run: [begin, end), begin being the section line itself.
struct SectionRange {
  size_t begin, end;
};

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::u16string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::optional<std::string_view> name = lines[i].Section();
    // The first of several sections with the same name wins; later ones are not looked at.
    if (!name || !SameName(*name, section)) continue;
    size_t end = i + 1;
    while (end < lines.size() && !lines[end].Section()) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::u16string CutValue(std::u16string value) {
  // The limit counts UTF-16 units and applies to the fallback as well as to values from the file.
  if (value.size() > kProfileValueLimit) value.resize(kProfileValueLimit);
  return value;
}

}  // namespace

std::u16string ReadProfileString(std::u16string_view section, std::u16string_view key, std::u16string_view fallback,
                                 std::u16string_view path) {
  // A file that cannot be read counts as empty here, so the caller gets the fallback.
  const std::vector<Line> lines = ReadLines(path).value_or(std::vector<Line>{});
  if (const std::optional<SectionRange> range = FindSection(lines, section)) {
    for (size_t i = range->begin + 1; i < range->end; ++i)
      if (lines[i].IsKey(key)) return CutValue(Cp932ToUtf16(lines[i].Value()));
  }
  return CutValue(std::u16string(fallback));
}

bool WriteProfileString(std::u16string_view section, std::u16string_view key, std::u16string_view value,
                        std::u16string_view path) {
  std::optional<std::vector<Line>> read = ReadLines(path);
  if (!read) return false;
  std::vector<Line>& lines = *read;
  const std::string entry = Utf16ToCp932(key) + "=" + Utf16ToCp932(value) + "\r\n";
  const std::optional<SectionRange> range = FindSection(lines, section);
  if (!range) {
    // An unfinished last line is closed first, or the section line would be glued to it and not be
    // recognised.
    if (!lines.empty() && lines.back().bytes.back() != '\n') lines.back().bytes += "\r\n";
    lines.push_back({"[" + Utf16ToCp932(section) + "]\r\n"});
    lines.push_back({entry});
  } else {
    // Ends up just behind the last non-blank line, so a new key goes before the blank lines that
    // separate sections. With "[a]", "x=1" and a blank line at 0 to 2, it is 2.
    size_t insertAt = range->begin + 1;
    bool replaced = false;
    for (size_t i = range->begin + 1; i < range->end; ++i) {
      if (lines[i].IsKey(key)) {
        lines[i].bytes = entry;
        replaced = true;
        // Later duplicates stay as they are; ReadProfileString also stops at the first match.
        break;
      }
      if (!Trim(lines[i].Content()).empty()) insertAt = i + 1;
    }
    if (!replaced) {
      // Matters when the insertion point is the end of a file without a final line end. insertAt
      // is at least 1, as it starts behind the section line.
      if (lines[insertAt - 1].bytes.back() != '\n') lines[insertAt - 1].bytes += "\r\n";
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{entry});
    }
  }
  std::string bytes;
  for (const Line& line : lines) bytes += line.bytes;
  return WriteFileBytes(path, bytes.data(), bytes.size());
}

}  // namespace platform
