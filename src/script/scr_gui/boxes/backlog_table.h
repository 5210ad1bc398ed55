#pragma once
// What the backlog screen shows, built from g_backlog each time it opens: the lines of the
// entries' texts, the faces that stand for the speakers of voiced entries, and where each voice's
// face lies on the page.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "dxdraw/dxsurface/sprite_cell.h"
#include "platform/rect.h"
#include "script/scr_gui/game_state.h"

namespace DxDraw {
class DxSurface;
}
namespace XML {
class Node;
}

constexpr int32_t kBacklogLineChars = 46;
constexpr int32_t kBacklogLineHeight = 24;
constexpr int32_t kBacklogFaceSize = 48;

struct BacklogVoice {
  RECT rect;  // the face, on the backlog's whole text (line n at 24 n)
  std::u16string name;
};

struct BacklogTable {
  // Pieces of the entries' texts, oldest first; an empty line follows each entry.
  std::vector<std::u16string_view> lines;
  std::vector<BacklogVoice> voices;
};

// Each text is cut after 46 characters (a surrogate pair is one), the next character starting a
// new line, and at every newline, which is dropped. The lines point into the entries, which must
// stay as they are.
BacklogTable BuildBacklogTable(const std::deque<BacklogEntry>& entries);

// The face of the speakers whose voices begin with the key: a 48 x 48 cell of the face picture.
// A face whose cell lies outside the picture has none, and nothing is drawn for it.
struct BacklogFace {
  char16_t key;
  bool drawn;
  SpriteCell cell;
};

// The faces of the configuration's system/backlog in document order; a face without a key, or
// whose number does not read, is left out (with a line on the debugger output).
std::vector<BacklogFace> ReadBacklogFaces(const XML::Node* config, const DxDraw::DxSurface& picture);
// The first face of the voice's first character, or NULL.
const BacklogFace* FindBacklogFace(const std::vector<BacklogFace>& faces, std::u16string_view voice);
