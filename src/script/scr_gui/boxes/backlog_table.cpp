/*
 * Turns the log entries into the flat list of lines the backlog scrolls through, with a rectangle
 * for each voiced entry, and reads from the configuration which cell of the face picture goes with
 * which voice. The two parts meet in the first character of the voice's name, which
 * FindBacklogFace compares with the keys that ReadBacklogFaces stored in upper case.
 */
#include "script/scr_gui/boxes/backlog_table.h"

#include <array>

#include "dxdraw/dxsurface/dx_surface.h"
#include "lib/ascii_case.h"
#include "lib/debug.h"
#include "lib/utf16.h"
#include "script/scr_gui/title/config_document.h"

namespace {

constexpr int32_t kFaceLeft = 24;

// The unit after the character that starts at i.
size_t NextCharacter(std::u16string_view text, size_t i) {
  // A high surrogate without its low half counts as a character of its own.
  return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? i + 2 : i + 1;
}

// 50 characters give a line of 46 and one of 4. The last push runs in any case, so an empty text
// still gives one empty line.
void AddLines(std::u16string_view text, std::vector<std::u16string_view>& lines) {
  size_t start = 0;
  int32_t count = 0;
  for (size_t i = 0; i < text.size();) {
    // Whatever follows a full line starts the next one, a newline too: that line stays empty.
    if (count == kBacklogLineChars) {
      lines.push_back(text.substr(start, i - start));
      start = i;
      count = 0;
    }
    if (text[i] == u'\n') {
      lines.push_back(text.substr(start, i - start));
      start = ++i;
      count = 0;
      continue;
    }
    i = NextCharacter(text, i);
    ++count;
  }
  lines.push_back(text.substr(start));
}

}  // namespace

BacklogTable BuildBacklogTable(const std::deque<BacklogEntry>& entries) {
  BacklogTable table;
  for (const BacklogEntry& entry : entries) {
    const auto first = static_cast<int32_t>(table.lines.size());
    if (!entry.voice.empty()) {
      const int32_t top = first * kBacklogLineHeight;
      table.voices.push_back({RECT{kFaceLeft, top, kFaceLeft + kBacklogFaceSize, top + kBacklogFaceSize}, entry.voice});
    }
    AddLines(entry.text, table.lines);
    // With this line even the shortest entry takes two lines, 48 pixels, which is the height of a
    // face, so the faces of neighbouring entries do not overlap.
    table.lines.emplace_back();
  }
  return table;
}

std::vector<BacklogFace> ReadBacklogFaces(const XML::Node* config, const DxDraw::DxSurface& picture) {
  std::vector<BacklogFace> faces;
  const XML::Node* backlog = ConfigChild(ConfigChild(config, u"system"), u"backlog");
  if (!backlog) return faces;
  const RECT& bounds = picture.GetBounds();
  for (const XML::Node* face : backlog->FindChildren(u"face")) {
    // The key is read as a word, of which only the first character counts.
    const std::u16string* chr = ConfigAttribute(face, u"chr");
    const size_t keyAt = chr ? chr->find_first_not_of(u" \t\r\n") : std::u16string::npos;
    std::array<int32_t, 1> number{};
    if (keyAt == std::u16string::npos || ScanConfigNumbers(face, u"number", number) != 1) {
      DebugPrintf(u"config.xml: a backlog face without chr or number is left out\n");
      continue;
    }
    // Number 3 starts at 144 and needs a picture at least 192 wide and 48 high. The 64-bit product
    // keeps a huge number from wrapping into the valid range.
    const int64_t left = int64_t{number[0]} * kBacklogFaceSize;
    const bool inside = number[0] >= 0 && left + kBacklogFaceSize <= bounds.right && kBacklogFaceSize <= bounds.bottom;
    if (!inside) DebugPrintf(u"config.xml: backlog face %d lies outside title/backlogface\n", number[0]);
    const auto x = static_cast<int32_t>(inside ? left : 0);
    // An entry outside the picture is kept with drawn false, so that its voices still find a face
    // and are not reported as unknown.
    faces.push_back({ToUpperAscii((*chr)[keyAt]), inside,
                     SpriteCell{kBacklogFaceSize, kBacklogFaceSize, 0, 0,
                                RECT{x, 0, x + kBacklogFaceSize, kBacklogFaceSize}, 0}});
  }
  return faces;
}

const BacklogFace* FindBacklogFace(const std::vector<BacklogFace>& faces, std::u16string_view voice) {
  if (voice.empty()) return nullptr;
  for (const BacklogFace& face : faces)
    if (face.key == voice.front()) return &face;
  return nullptr;
}
