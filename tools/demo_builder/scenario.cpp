/*
 * Converts the demo's texts to the game's encoding and collects from the compiled story what the
 * pictures and sounds must match. ReadStory compiles the script, then walks its statements once
 * from first to last, sorting their first arguments into the returned facts or the caller's
 * layout. Voices and labels also look at neighbouring statements, through the links between the
 * nodes.
 */
#include "tools/demo_builder/scenario.h"

#include <algorithm>
#include <stdexcept>

#include "lib/exception.h"
#include "platform/cp932.h"
#include "platform/utf8.h"
#include "script/script_group.h"
#include "script/statement_kind.h"

namespace demo {
namespace {

using TextScript::ScriptStateNode;

void AddOnce(std::vector<std::u16string>& names, std::u16string_view name) {
  // The linear search keeps the names in the order of their first appearance.
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

// The text line a voice goes with: the statement before it, else the one after it.
std::u16string VoiceText(const ScriptStateNode& voice) {
  // The statement before wins if both are text. With no text on either side the result is empty.
  for (const ScriptStateNode* near : {voice.Prev(), voice.Next()})
    if (near && near->kind == TextScript::kKindText) return std::u16string(near->ArgText(0));
  return {};
}

// The picture commands from a label to the first text line or choice after it.
std::vector<PictureCommand> PicturesAfter(const ScriptStateNode& label) {
  std::vector<PictureCommand> commands;
  for (const ScriptStateNode* node = label.Next(); node; node = node->Next()) {
    // Another label does not end the scan, so two labels in a row can both list the same commands.
    if (node->kind == TextScript::kKindText || node->kind == TextScript::kKindSel ||
        node->kind == TextScript::kKindPageBreak)
      break;
    if (node->kind == TextScript::kKindGrp || node->kind == TextScript::kKindChr || node->kind == TextScript::kKindChl)
      commands.push_back({node->kind, std::u16string(node->ArgText(0))});
  }
  return commands;
}

}  // namespace

std::string ToGameText(std::string_view utf8, std::string_view fileName) {
  std::string out;
  int line = 1;
  for (size_t start = 0; start < utf8.size();) {
    // A last line without LF makes find return npos, which min turns into the text's end. For
    // "a\nb" the second line ends at 3, gets no CR LF, and start becomes 4, which ends the loop.
    const size_t end = std::min(utf8.find('\n', start), utf8.size());
    const std::u16string text = platform::Utf8ToUtf16(utf8.substr(start, end - start));
    const std::string bytes = platform::Utf16ToCp932(text);
    // Converting back and comparing reveals a character that was lost or replaced on the way.
    if (platform::Cp932ToUtf16(bytes) != text)
      throw std::runtime_error(std::string(fileName) + ":" + std::to_string(line) +
                               ": a character that code page 932 cannot hold");
    out += bytes;
    if (end < utf8.size()) out += "\r\n";
    start = end + 1;
    ++line;
  }
  return out;
}

StoryFacts ReadStory(const std::string& script, const std::string& ivTable, std::string_view scriptName,
                     Layout& layout) {
  TextScript::ScriptStateGroup group;
  try {
    group.Compile(script, scriptName);
    group.LoadIvTable(ivTable, u"iv.txt");
  } catch (const ExceptionHandle& error) {
    throw std::runtime_error(platform::Utf16ToUtf8(error.Source()) + ":" + std::to_string(error.line) + ": " +
                             platform::Utf16ToUtf8(error.Message()));
  }
  StoryFacts facts;
  for (const ScriptStateNode* node = group.First(); node; node = node->Next()) {
    // A view does not own its text and the group ends with this function, so the facts store
    // copies.
    const std::u16string_view argument = node->ArgText(0);
    switch (node->kind) {
      case TextScript::kKindVoi:
        // A voice used twice is listed twice, each time with its own text, while music and effects
        // are listed once.
        if (argument != u"00") facts.voices.push_back({std::u16string(argument), VoiceText(*node)});
        break;
      case TextScript::kKindWav:
        if (argument != u"00") AddOnce(facts.music, argument);
        break;
      case TextScript::kKindS1a:
      case TextScript::kKindS1b:
      case TextScript::kKindS2a:
      case TextScript::kKindS2b:
        AddOnce(facts.effects, argument);
        break;
      case TextScript::kKindGrp:
        if (argument != u"BLACK" && argument != u"WHITE")
          layout.compositeNames.emplace(argument.substr(0, 3), argument);
        break;
      case TextScript::kKindLab:
        // If a label name occurs again, the later one's pictures replace the earlier ones.
        layout.labelPictures[std::u16string(argument)] = PicturesAfter(*node);
        break;
    }
  }
  return facts;
}

}  // namespace demo
