#pragma once
// The demo's pictures as jobs, one per member: its name, its file format and how it is painted.
// Pictures are made in stages: painted from nothing; layers drawn over a day picture (evening and
// night); pictures made from composed layers (thumbnails, strips, the title). Each stage reads
// the pictures of the stages before it from the gallery, by name.
#include <QImage>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demo_builder/picture_file.h"

namespace demo {

class Gallery {
 public:
  // The picture of that member name (without its suffix); throws when there is none.
  const QImage& operator[](std::u16string_view name) const;
  void Add(std::u16string name, QImage image) { pictures_[std::move(name)] = std::move(image); }

 private:
  std::map<std::u16string, QImage, std::less<>> pictures_;
};

enum class Stage { kPainted, kOverDay, kFromLayers };
constexpr Stage kStages[] = {Stage::kPainted, Stage::kOverDay, Stage::kFromLayers};

struct PictureJob {
  std::u16string name;  // the member name without its suffix, e.g. "BGA0000" or "title/title"
  PictureFormat format;
  bool alpha;
  Stage stage;
  std::function<QImage(const Gallery&)> paint;
};

PictureJob Painted(std::u16string name, PictureFormat format, bool alpha, std::function<QImage()> paint);
PictureJob Derived(Stage stage, std::u16string name, PictureFormat format, bool alpha,
                   std::function<QImage(const Gallery&)> paint);

// What the game's picture commands compose, for the pictures made from them.
// A GRP name of 7 or 9 characters: its base layer and one layer per digit that is not '0'.
std::vector<std::u16string> CompositeLayerNames(std::u16string_view name);
// The layers drawn over each other at (0, 0) onto an opaque black screen.
QImage ComposeComposite(const Gallery& gallery, std::u16string_view name);
// A CHR or CHL code drawn onto the screen picture: the "H" background of the first pair, then the
// body and the face of the other two at x.
void DrawCharacterCode(QImage& screen, const Gallery& gallery, std::u16string_view code, int x);

}  // namespace demo
