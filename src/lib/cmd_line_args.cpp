/*
 * Splits a command line into arguments on demand, with a small state machine choosing the source
 * of the next token. Next reads from the command line until a token starts with @, then loads that
 * file and serves its tokens until they run out, and goes back to the command line where it
 * stopped. Both sources share one tokenizer and one token buffer, which is why a returned pointer
 * lasts only until the next call.
 */
#include "lib/cmd_line_args.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "lib/text_util.h"
#include "platform/cp932.h"
#include "platform/file.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Copies one token from text starting at cursor into token. In a response file a line feed also
// ends the token, even inside a quoted run. Returns whether the token ended at the end of the text.
bool ReadToken(std::u16string_view text, size_t& cursor, std::u16string& token, bool lineEnds) {
  token.clear();
  auto ends = [&](char16_t c) { return IsBlank(c) || (lineEnds && c == u'\n'); };
  while (cursor < text.size() && !ends(text[cursor])) {
    const char16_t c = text[cursor];
    // Outside quotes, a\"b gives a"b; a backslash before anything else is an ordinary character.
    if (c == u'\\' && cursor + 1 < text.size() && text[cursor + 1] == u'"') {
      token.push_back(u'"');
      cursor += 2;
    } else if (c == u'"') {
      // A quoted run may start in mid-token and is joined to its surroundings: a"b c"d gives the
      // single token ab cd. Backslashes have no special meaning inside the run, so the next quote
      // closes it.
      ++cursor;
      while (cursor < text.size() && text[cursor] != u'"' && !(lineEnds && text[cursor] == u'\n'))
        token.push_back(text[cursor++]);
      if (cursor < text.size() && text[cursor] == u'"') ++cursor;
    } else {
      token.push_back(c);
      ++cursor;
    }
  }
  return cursor >= text.size();
}

}  // namespace

CmdLineArgs::CmdLineArgs(std::u16string_view commandLine) : commandLine_(commandLine) {}

bool CmdLineArgs::NextFromString() {
  while (cursor_ < commandLine_.size() && IsBlank(commandLine_[cursor_])) ++cursor_;
  if (cursor_ >= commandLine_.size()) {
    state_ = kFinished;
    return false;
  }
  // The last token is still returned; the finished state only makes the following call give NULL.
  if (ReadToken(commandLine_, cursor_, token_, false)) state_ = kFinished;
  return true;
}

bool CmdLineArgs::NextFromFile() {
  while (fileCursor_ < file_.size() && (IsBlank(file_[fileCursor_]) || file_[fileCursor_] == u'\n')) ++fileCursor_;
  if (fileCursor_ >= file_.size()) return false;
  ReadToken(file_, fileCursor_, token_, true);
  return true;
}

bool CmdLineArgs::OpenResponseFile(std::u16string_view name) {
  const std::optional<std::vector<uint8_t>> bytes = platform::ReadFileBytes(name);
  if (!bytes) return false;
  // Read as text: CR LF is a line end, and any other CR is a blank.
  std::u16string text = platform::Cp932ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  file_.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r') file_.push_back(text[i]);
    else if (i + 1 >= text.size() || text[i + 1] != u'\n') file_.push_back(u' ');
  }
  fileCursor_ = 0;
  return true;
}

const char16_t* CmdLineArgs::Next() {
  for (;;) {
    if (state_ == kFinished) return nullptr;
    if (state_ == kResponseFile) {
      // Tokens from a response file are returned as they are, so an @ inside it opens no further
      // file.
      if (NextFromFile()) return token_.c_str();
      file_.clear();
      state_ = kCommandLine;
      continue;
    }
    if (!NextFromString()) return nullptr;
    if (token_.empty() || token_.front() != u'@') return token_.c_str();
    const std::u16string name = token_.substr(1);
    if (!OpenResponseFile(name)) {
      platform::ShowMessageBox(nullptr, platform::Format(u"File not found '%s'", name), u"Error",
                               platform::MB_ICONEXCLAMATION);
      std::exit(1);
    }
    // This also replaces a finished state set when @name was the last token; after the file, the
    // command line is tried again and found empty.
    state_ = kResponseFile;
  }
}
