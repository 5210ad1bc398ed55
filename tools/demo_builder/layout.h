#pragma once
// What the pictures must agree with, read from the demo's own sources: the screen layout of
// "config.xml" (title menu, character positions, backlog faces, the album's and the replay's
// pages) and what the story shows (the pictures at the start of each replayed scene, the
// backgrounds that saves take their thumbnails from).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace demo {

struct AlbumButton {
  int x = 0, y = 0, width = 0, height = 0;
  int normalX = 0, normalY = 0, hoverX = 0, hoverY = 0;
};

struct ExtrasEntry {
  int x = 0, y = 0;
  std::u16string flag;
  std::u16string text;
};

struct ExtrasLayout {
  int thumbWidth = 140, thumbHeight = 105;
  int pitchX = 0, pitchY = 0;
  AlbumButton exit, prev, next;
  std::vector<std::vector<ExtrasEntry>> pages;
  size_t EntryCount() const;
};

struct CharacterPosition {
  char16_t letter;  // upper case, or '*'
  int x;
};

// A picture command of the story: kind 2 (GRP), 3 (CHR) or 4 (CHL) with its argument.
struct PictureCommand {
  uint8_t kind;
  std::u16string argument;
};

struct Layout {
  std::u16string heroFamilyName, heroGivenName;
  int titleMenuX = 0, titleMenuY = 0;
  int endingCount = 0;
  std::vector<CharacterPosition> chrPositions, chlPositions;
  std::map<char16_t, int> faceNumbers;  // voice letter -> cell
  ExtrasLayout album, replay;
  // The picture commands from each label to its first text line.
  std::map<std::u16string, std::vector<PictureCommand>> labelPictures;
  // The first GRP name of each base ("BGA" -> "BGA1000") that the story shows.
  std::map<std::u16string, std::u16string> compositeNames;

  // The x of a character picture, as the game finds it: the first entry for the letter or '*'.
  int PositionOf(uint8_t kind, char16_t letter) const;
};

// Reads the layout from the bytes of "config.xml"; throws with the reason when it cannot.
void ReadConfigLayout(const std::string& configBytes, Layout& layout);

}  // namespace demo
