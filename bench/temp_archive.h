/*
 * Writes the given members to a SAF file and holds it open through get() for the object's
 * lifetime. The process id in the file name keeps parallel runs apart; within one process, objects
 * alive together need different names.
 */
#pragma once
// An archive written for a benchmark in the temporary folder, removed when it goes.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "lib/combase/com_ptr.h"
#include "platform/utf8.h"
#include "tools/saf_writer.h"

class TempArchive {
 public:
  TempArchive(const std::string& name, const std::vector<saf_writer::Member>& members, const saf_writer::Options& options)
      : path_(std::filesystem::temp_directory_path() / ("kovani-bench-" + std::to_string(::getpid()) + "-" + name)) {
    std::string error;
    if (!saf_writer::WriteArchive(platform::Utf8ToUtf16(path_.string()), members, options, &error))
      std::fprintf(stderr, "cannot write the archive: %s\n", error.c_str());
    archive_.reset(OpenSafArchive(platform::Utf8ToUtf16(path_.string())));
  }
  ~TempArchive() {
    // Releases this reference before the file under it is removed.
    archive_.reset();
    std::filesystem::remove(path_);
  }
  // Borrowed: the pointer must not be used after this object is gone.
  IArchive* get() const { return archive_.get(); }

 private:
  std::filesystem::path path_;
  ComPtr<IArchive> archive_;
};
