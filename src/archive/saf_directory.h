#pragma once
// The directory of a SAF archive (either version), read once and checked against the bytes
// really there, then immutable: look-ups may run on several threads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_interfaces.h"
#include "platform/file.h"

struct SafEntry {
  uint32_t nameOffset = 0;  // in the directory's UTF-16 name pool
  uint32_t nameLength = 0;
  uint32_t nameHash = 0;  // FoldedNameHash, so that a search compares few names
  uint32_t a = 0;  // directory: first child; file: first sector
  uint32_t s = 0;  // file: stored size
  uint32_t c = 0;  // directory: child count; file: decoded size, 0 when stored as is
  bool isDirectory = false;
  bool dataInside = false;  // file: its bytes lie inside the archive
};

class SafDirectory {
 public:
  // Reads the directory of the archive that occupies [base, limit) of the file. Nothing when the
  // directory is short, names lie outside their pool or lack their terminator, or the records do
  // not form a tree (child ranges past the record count, a record with two parents, the root
  // as a child), so every walk of it ends.
  static std::optional<SafDirectory> Read(platform::FileHandle file, uint64_t base, uint64_t limit, uint8_t version);

  uint8_t flags() const { return flags_; }
  const SafEntry& entry(int32_t index) const { return entries_[static_cast<size_t>(index)]; }

  // The record the path names, or -1. Every component but the last must be a directory; a file
  // whose bytes are not inside the archive is not found.
  int32_t Find(std::u16string_view path) const;
  // Every file whose bytes are inside the archive, depth first in record order.
  std::vector<ArchiveFileEntry> ListFiles() const;

 private:
  bool ReadRecords5(platform::FileHandle file, uint64_t position, uint64_t limit, uint16_t count);
  bool ReadRecords6(platform::FileHandle file, uint64_t position, uint64_t limit, uint16_t count, uint32_t poolSize);
  void AddName(std::u16string_view name, SafEntry& entry);
  bool CheckTree(uint64_t base, uint64_t limit);
  int32_t FindChild(const SafEntry& directory, std::u16string_view name) const;
  std::u16string_view Name(const SafEntry& entry) const;

  uint8_t flags_ = 0;
  std::vector<SafEntry> entries_;
  std::u16string names_;
};
