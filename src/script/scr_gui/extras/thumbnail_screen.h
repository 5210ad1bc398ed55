#pragma once
// The pages of thumbnails that the CG album and the scene replay share: the page picture behind
// everything, whose cells make the exit, previous and next buttons, and one thumbnail an entry
// from the strip: its own row when the entry is unlocked (with a hover cell beside it), else the
// locked row after the last entry. A chosen unlocked entry runs the screen's action, after which
// the page is built again.
#include <cstdint>
#include <string>
#include <string_view>

namespace XML {
class Node;
}
class ThumbnailScreen;

struct ThumbnailKind {
  std::u16string_view element;     // of "config.xml"
  std::u16string_view pageFormat;  // the page picture, "%d" the page number from 1
  std::u16string_view strip;
  // Music on channel 0 when the screen opens, and with each page built; NULL for none.
  const std::u16string* openingMusic;
  const std::u16string* pageMusic;
  bool (*unlocked)(std::u16string_view flag);
  // What an unlocked entry does; it may hide the page first.
  void (*choose)(ThumbnailScreen& screen, const XML::Node& entry);
};

// Runs the screen of the kind's element until the player leaves by the exit button or the right
// button; without the element or a page of it, returns at once.
void RunThumbnailScreen(const ThumbnailKind& kind);

class ThumbnailScreen {
 public:
  virtual ~ThumbnailScreen() = default;
  // The page, its thumbnails and buttons out of sight, for a screen of the entry's own.
  virtual void HidePage() = 0;
};
