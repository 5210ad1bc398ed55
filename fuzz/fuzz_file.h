#pragma once
// A file of the fuzzer's own that holds the current input, for the code that reads files. It lives
// in memory where the system offers a folder for that, since some harnesses write it many times.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/file.h"
#include "platform/utf8.h"

namespace fuzz {

class InputFile {
 public:
  explicit InputFile(const char* name)
      : folder_(std::string(platform::IsDirectory(u"/dev/shm") ? "/dev/shm" : "/tmp") + "/kovani-fuzz-" +
                std::to_string(::getpid())),
        path_(folder_ + "/" + name) {
    platform::CreateDirectories(platform::Utf8ToUtf16(folder_));
  }
  ~InputFile() {
    ::unlink(path_.c_str());
    ::rmdir(folder_.c_str());
  }

  std::u16string Folder() const { return platform::Utf8ToUtf16(folder_); }
  std::u16string Path() const { return platform::Utf8ToUtf16(path_); }
  bool Write(const uint8_t* data, size_t size) const { return platform::WriteFileBytes(Path(), data, size); }

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace fuzz
