#pragma once
// Reads the arguments of a command line: blanks separate them, double quotes group, a backslash
// before a double quote gives the quote itself, and "@name" reads the arguments of a response file
// in its place.
#include <cstdint>
#include <string>
#include <string_view>

class CmdLineArgs {
 public:
  enum State : int32_t { kFinished = 0, kCommandLine = 1, kResponseFile = 2 };

  explicit CmdLineArgs(std::u16string_view commandLine);

  // The next argument, valid until the next call; NULL when there is none. A missing response
  // file shows "File not found '...'" and ends the process with exit code 1.
  const char16_t* Next();

 private:
  bool NextFromString();
  bool NextFromFile();
  bool OpenResponseFile(std::u16string_view name);

  std::u16string token_;
  std::u16string commandLine_;
  size_t cursor_ = 0;
  State state_ = kCommandLine;
  // The response file being read, already decoded; read whole when opened, so no handle is held.
  std::u16string file_;
  size_t fileCursor_ = 0;
};
