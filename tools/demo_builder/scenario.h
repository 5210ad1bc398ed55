#pragma once
// The demo's text sources: readable UTF-8 with LF in demo/, code page 932 with CR LF in the game
// data, as the game's own files are. The story is compiled by the engine's compiler here, so that
// a mistake stops the build, and what the story shows and says is read from the compiled
// statements for the pictures and sounds that must match it.
#include <string>
#include <string_view>
#include <vector>

#include "tools/demo_builder/layout.h"

namespace demo {

// The text in code page 932 with CR LF line ends; throws naming the file and line of a character
// that code page 932 cannot hold.
std::string ToGameText(std::string_view utf8, std::string_view fileName);

struct VoiceLine {
  std::u16string name;  // upper case, as the statement holds it
  std::u16string text;  // the text line the voice is played with
};

struct StoryFacts {
  std::vector<VoiceLine> voices;
  std::vector<std::u16string> music;    // WAV names, "00" left out
  std::vector<std::u16string> effects;  // names of S1A, S1B, S2A and S2B
};

// Compiles the script and "iv.txt" (both code page 932) and reads the facts; the labels' pictures
// and the composite bases go into the layout. Throws with the compiler's message on an error.
StoryFacts ReadStory(const std::string& script, const std::string& ivTable, std::string_view scriptName,
                     Layout& layout);

}  // namespace demo
