#pragma once
// A small event-driven XML parser over a practical subset of XML: elements and attributes, text,
// comments, processing instructions, CDATA sections, and a document type declaration whose
// internal subset declares entities. It does not validate, does not compare an end tag with the
// element it closes, and knows named entities only: a character reference, like an undeclared
// name, reads as "?". References are resolved in CDATA sections too.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lib/xml_node.h"
#include "lib/xml_reader.h"

namespace XML {

// Each callback returns true to go on and false to stop the parse.
struct Callbacks {
  bool (*startDocument)(void* context);
  bool (*text)(void* context, std::u16string_view text);
  bool (*startElement)(void* context, std::u16string_view name, const AttributeList& attributes);
  bool (*endElement)(void* context, std::u16string_view name);
  // A processing instruction or a comment, with its delimiters.
  bool (*processingInstruction)(void* context, std::u16string_view text);
};

bool AcceptAll(void* context);
bool AcceptAll(void* context, std::u16string_view text);

// Options of Parser::Parse.
constexpr uint32_t kTrimLines = 1;  // text lines lose their leading and trailing blanks; empty ones go

class Parser {
 public:
  enum Result : int32_t { kComplete = 0, kStopped = 1, kSyntaxError = 2 };

  // Entity values, and all the text that references put into one document, are bounded so that
  // nested entities cannot make a small document huge; past the bounds the document is refused.
  static constexpr size_t kMaxEntityValueLength = 4096;
  static constexpr size_t kMaxExpandedLength = size_t{1} << 20;

  Result Parse(IReader& reader, const Callbacks& callbacks, void* context, uint32_t options);

 private:
  enum class Step { kGoOn, kStop, kError };

  char16_t GetChar();
  void UngetChar(char16_t c);
  void SkipSpace();
  std::u16string ReadName();
  bool ReadReference(std::u16string& out);
  bool ReadAttributeValue(char16_t quote, std::u16string& value);
  bool ReadUntil(std::u16string_view terminator, bool resolveReferences, std::u16string& out);
  void DeclareEntity(std::u16string name, std::u16string value);

  Step ReadText(bool& atMarkup);
  void FinishLine();
  Step ReadMarkup();
  Step ReadDeclaration();
  Step ReadSubset();
  Step ReadEndTag();
  Step ReadStartTag();
  Step Call(bool goOn) const { return goOn ? Step::kGoOn : Step::kStop; }

  IReader* reader_ = nullptr;
  const Callbacks* callbacks_ = nullptr;
  void* context_ = nullptr;
  uint32_t options_ = 0;
  std::vector<char16_t> pushedBack_;
  std::unordered_map<std::u16string, std::u16string> entities_;
  size_t expanded_ = 0;
  std::u16string line_;
  std::u16string pending_;
  bool seenStartTag_ = false;
  int64_t openElements_ = 0;
};

}  // namespace XML
