// The command line with a response file. The input is a text before the file's name, a zero byte,
// a text after it, a zero byte and the file's bytes; the texts are UTF-8 and lose every '@', so the
// one response file named is the harness's own. A token list must not depend on where the file's
// tokens come from, nor on its line ends, and both readers of the program folder must agree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_file.h"
#include "lib/cmd_line_args.h"
#include "main/options.h"
#include "platform/utf8.h"

namespace {

using Tokens = std::vector<std::u16string>;

Tokens Read(std::u16string_view line) {
  CmdLineArgs args(line);
  Tokens tokens;
  while (const char16_t* token = args.Next()) tokens.emplace_back(token);
  return tokens;
}

std::u16string TextWithoutAt(std::string_view bytes) {
  std::u16string text = platform::Utf8ToUtf16(bytes);
  std::erase(text, u'@');
  return text;
}

// Every line feed that has no carriage return before it gets one.
std::string WithCrLf(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out.push_back('\r');
    out.push_back(bytes[i]);
  }
  return out;
}

std::u16string ProgramFolderOf(void (*reader)(std::u16string_view), std::u16string_view line) {
  g_programFolder = u"unset";
  reader(line);
  return g_programFolder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::InputFile file("response.txt");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t firstEnd = input.find('\0');
  const size_t secondEnd = firstEnd == std::string_view::npos ? firstEnd : input.find('\0', firstEnd + 1);
  if (secondEnd == std::string_view::npos) return 0;
  const std::u16string before = TextWithoutAt(input.substr(0, firstEnd));
  const std::u16string after = TextWithoutAt(input.substr(firstEnd + 1, secondEnd - firstEnd - 1));
  const std::string_view fileBytes = input.substr(secondEnd + 1);
  const std::u16string reference = u"@" + file.Path();
  const std::u16string line = before + u" " + reference + u" " + after;

  if (!file.Write(reinterpret_cast<const uint8_t*>(fileBytes.data()), fileBytes.size())) return 0;
  const Tokens tokens = Read(line);
  const Tokens fromFile = Read(reference);
  if (before.find(u'"') == std::u16string::npos) {
    Tokens pieced = Read(before);
    pieced.insert(pieced.end(), fromFile.begin(), fromFile.end());
    const Tokens rest = Read(after);
    pieced.insert(pieced.end(), rest.begin(), rest.end());
    if (pieced != tokens) __builtin_trap();
  }
  if (ProgramFolderOf(FindProgramFolder, line) != ProgramFolderOf(ParseCommandLine, line)) __builtin_trap();

  const std::string crLf = WithCrLf(fileBytes);
  if (!file.Write(reinterpret_cast<const uint8_t*>(crLf.data()), crLf.size())) return 0;
  if (Read(reference) != fromFile) __builtin_trap();
  return 0;
}
