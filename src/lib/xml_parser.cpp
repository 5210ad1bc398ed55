#include "lib/xml_parser.h"

namespace XML {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

bool IsNameChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u':' || c >= 0x100;
}

std::u16string_view TrimLine(std::u16string_view line) {
  constexpr std::u16string_view kTrimmed = u" \t\n";
  const size_t first = line.find_first_not_of(kTrimmed);
  if (first == std::u16string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kTrimmed) - first + 1);
}

}  // namespace

bool AcceptAll(void*) { return true; }
bool AcceptAll(void*, std::u16string_view) { return true; }

char16_t Parser::GetChar() {
  char16_t c;
  if (!pushedBack_.empty()) {
    c = pushedBack_.back();
    pushedBack_.pop_back();
    return c;
  }
  c = reader_->ReadChar();
  if (c != u'\r') return c;
  const char16_t next = reader_->ReadChar();
  if (next == u'\n') return u'\n';
  UngetChar(next);
  return u'\r';
}

void Parser::UngetChar(char16_t c) { pushedBack_.push_back(c); }

void Parser::SkipSpace() {
  char16_t c;
  do c = GetChar();
  while (IsBlank(c));
  UngetChar(c);
}

std::u16string Parser::ReadName() {
  std::u16string name;
  char16_t c;
  while (IsNameChar(c = GetChar())) name.push_back(c);
  UngetChar(c);
  return name;
}

void Parser::DeclareEntity(std::u16string name, std::u16string value) {
  entities_.emplace(std::move(name), std::move(value));  // a second declaration keeps the first value
}

// After the "&": everything up to the next ";" is the name.
bool Parser::ReadReference(std::u16string& out) {
  std::u16string name;
  for (char16_t c; (c = GetChar()) != u';';) {
    if (c == 0) return false;
    name.push_back(c);
  }
  const auto it = entities_.find(name);
  const std::u16string_view value = it != entities_.end() ? std::u16string_view(it->second) : u"?";
  expanded_ += value.size();
  if (expanded_ > kMaxExpandedLength) return false;
  out += value;
  return true;
}

// After the opening quote. A LF, CR, tab or the end of the input also ends the value.
bool Parser::ReadAttributeValue(char16_t quote, std::u16string& value) {
  for (char16_t c; (c = GetChar()) != quote;) {
    if (c == 0 || c == u'\n' || c == u'\r' || c == u'\t') break;
    if (c == u'&') {
      if (!ReadReference(value)) return false;
    } else {
      value.push_back(c);
    }
  }
  return true;
}

// Reads up to and including terminator; out holds what came before it. Only characters read as
// they are can form the terminator, never the value of a reference.
bool Parser::ReadUntil(std::u16string_view terminator, bool resolveReferences, std::u16string& out) {
  size_t literalRun = 0;  // characters at the end of out that were read as they are
  while (literalRun < terminator.size() || std::u16string_view(out).substr(out.size() - terminator.size()) != terminator) {
    const char16_t c = GetChar();
    if (c == 0) return false;
    if (c == u'&' && resolveReferences) {
      if (!ReadReference(out)) return false;
      literalRun = 0;
    } else {
      out.push_back(c);
      ++literalRun;
    }
  }
  out.resize(out.size() - terminator.size());
  return true;
}

Parser::Result Parser::Parse(IReader& reader, const Callbacks& callbacks, void* context, uint32_t options) {
  reader_ = &reader;
  callbacks_ = &callbacks;
  context_ = context;
  options_ = options;
  pushedBack_.clear();
  entities_.clear();
  expanded_ = 0;
  line_.clear();
  pending_.clear();
  seenStartTag_ = false;
  openElements_ = 0;
  for (const auto& [name, value] : {std::pair{u"lt", u"<"}, {u"gt", u">"}, {u"amp", u"&"}, {u"quot", u"\""},
                                    {u"apos", u"'"}})
    DeclareEntity(name, value);
  if (!callbacks.startDocument(context)) return kStopped;
  for (;;) {
    bool atMarkup = false;
    Step step = ReadText(atMarkup);
    if (step == Step::kGoOn) {
      if (!atMarkup) return openElements_ == 0 ? kComplete : kSyntaxError;  // the input ended
      step = ReadMarkup();
    }
    if (step != Step::kGoOn) return step == Step::kStop ? kStopped : kSyntaxError;
  }
}

void Parser::FinishLine() {
  const std::u16string_view line = options_ & kTrimLines ? TrimLine(line_) : std::u16string_view(line_);
  if (!line.empty()) {
    if (!pending_.empty()) pending_.push_back(u'\n');
    pending_ += line;
  }
  line_.clear();
}

// Text up to and including the next "<" (atMarkup set) or the end of the input.
Parser::Step Parser::ReadText(bool& atMarkup) {
  for (;;) {
    const char16_t c = GetChar();
    if (c == 0) {
      line_.clear();
      pending_.clear();
      return Step::kGoOn;
    }
    if (c == u'<') {
      atMarkup = true;
      FinishLine();
      const bool send = seenStartTag_ && !pending_.empty();
      const Step step = send ? Call(callbacks_->text(context_, pending_)) : Step::kGoOn;
      pending_.clear();
      return step;
    }
    if (c == u'&') {
      if (!ReadReference(line_)) return Step::kError;
    } else if (c == u'\n') {
      FinishLine();
    } else {
      line_.push_back(c);
    }
  }
}

// After the "<".
Parser::Step Parser::ReadMarkup() {
  const char16_t c = GetChar();
  if (c == u'?') {
    std::u16string body;
    if (!ReadUntil(u">", false, body)) return Step::kError;
    return Call(callbacks_->processingInstruction(context_, u"<?" + body + u">"));
  }
  if (c == u'!') return ReadDeclaration();
  if (c == u'/') return ReadEndTag();
  UngetChar(c);
  return ReadStartTag();
}

// After "<!": a comment, a CDATA section or a document type declaration. Any other declaration,
// and a document type without an internal subset, is skipped up to its ">".
Parser::Step Parser::ReadDeclaration() {
  const char16_t c = GetChar();
  if (c == u'-') {
    const char16_t second = GetChar();
    if (second == u'-') {
      std::u16string body;
      if (!ReadUntil(u"-->", false, body)) return Step::kError;
      return Call(callbacks_->processingInstruction(context_, u"<!--" + body + u"-->"));
    }
    UngetChar(second);
  } else if (c == u'[') {
    if (ReadName() != u"CDATA" || GetChar() != u'[') return Step::kError;
    std::u16string body;
    if (!ReadUntil(u"]]>", true, body)) return Step::kError;
    return Call(callbacks_->text(context_, body));
  } else {
    UngetChar(c);
    if (ReadName() == u"DOCTYPE") {
      SkipSpace();
      if (ReadName().empty()) return Step::kError;
      // An external identifier may stand between the name and the subset.
      for (char16_t d; (d = GetChar()) != u'>';) {
        if (d == 0) return Step::kError;
        if (d == u'[') return ReadSubset();
        if (d == u'"' || d == u'\'') {
          std::u16string ignored;
          if (!ReadUntil(std::u16string(1, d), false, ignored)) return Step::kError;
        }
      }
      return Step::kGoOn;
    }
  }
  std::u16string ignored;
  return ReadUntil(u">", false, ignored) ? Step::kGoOn : Step::kError;
}

// The internal subset, after its "[", up to the "]" and ">" that end the declaration.
Parser::Step Parser::ReadSubset() {
  for (;;) {
    SkipSpace();
    const char16_t c = GetChar();
    if (c == u']') {
      SkipSpace();
      return GetChar() == u'>' ? Step::kGoOn : Step::kError;
    }
    if (c != u'<' || GetChar() != u'!') return Step::kError;
    const char16_t d = GetChar();
    if (d == u'-') {
      std::u16string ignored;
      if (!ReadUntil(u">", false, ignored)) return Step::kError;
      continue;
    }
    UngetChar(d);
    if (ReadName() != u"ENTITY") return Step::kError;
    SkipSpace();
    std::u16string name = ReadName();
    SkipSpace();
    const char16_t quote = GetChar();
    if (name.empty() || (quote != u'"' && quote != u'\'')) return Step::kError;
    std::u16string value;
    if (!ReadAttributeValue(quote, value) || value.size() > kMaxEntityValueLength) return Step::kError;
    SkipSpace();
    if (GetChar() != u'>') return Step::kError;
    DeclareEntity(std::move(name), std::move(value));
  }
}

// After "</": the name is not compared with the element it closes.
Parser::Step Parser::ReadEndTag() {
  SkipSpace();
  const std::u16string name = ReadName();
  if (name.empty() || GetChar() != u'>') return Step::kError;
  if (openElements_ > 0) --openElements_;
  return Call(callbacks_->endElement(context_, name));
}

Parser::Step Parser::ReadStartTag() {
  SkipSpace();
  const std::u16string name = ReadName();
  if (name.empty()) return Step::kError;
  AttributeList attributes;
  for (;;) {
    SkipSpace();
    const char16_t c = GetChar();
    if (c == 0) return Step::kError;
    if (c == u'>' || c == u'/') {
      if (c == u'/' && GetChar() != u'>') return Step::kError;
      seenStartTag_ = true;
      ++openElements_;
      if (!callbacks_->startElement(context_, name, attributes)) return Step::kStop;
      if (c == u'>') return Step::kGoOn;
      --openElements_;
      return Call(callbacks_->endElement(context_, name));
    }
    if (!IsNameChar(c)) continue;  // any other character inside a tag is skipped
    UngetChar(c);
    Attribute attribute{ReadName(), {}};
    SkipSpace();
    if (GetChar() != u'=') return Step::kError;
    SkipSpace();
    const char16_t quote = GetChar();
    if (quote != u'"' && quote != u'\'') return Step::kError;
    if (!ReadAttributeValue(quote, attribute.value)) return Step::kError;
    attributes.push_back(std::move(attribute));
  }
}

}  // namespace XML
