/*
 * Loads the record table of a SAF archive into one flat vector of entries and one shared string of
 * names, then resolves paths and lists files from them. Read parses the header, passes the records
 * to the reader for the version, and returns an object only after CheckTree accepts the indices.
 * Entry 0 is the root, and a directory's children are the c consecutive entries starting at index
 * a. Find, FindChild and ListFiles index entries_ without bounds tests, so they depend on that
 * check.
 */
#include "archive/saf_directory.h"

#include <algorithm>
#include <cstring>

#include "archive/name_match.h"
#include "archive/saf_format.h"
#include "lib/byte_order.h"
#include "lib/path_util.h"
#include "platform/cp932.h"

namespace {

// Reads exactly size bytes at position, inside [.., limit).
bool ReadExactly(platform::FileHandle file, uint64_t position, uint64_t limit, std::vector<uint8_t>& bytes,
                 uint64_t size) {
  // Subtracting only once position <= limit is known avoids the wraparound that position + size
  // could have. With position 90 and limit 100, a size of 10 passes and 11 fails. Testing before
  // the resize also keeps a huge claimed size from being allocated.
  if (position > limit || size > limit - position) return false;
  bytes.resize(static_cast<size_t>(size));
  return platform::ReadFileAt(file, bytes.data(), bytes.size(), static_cast<int64_t>(position)) ==
         static_cast<int64_t>(size);
}

}  // namespace

std::optional<SafDirectory> SafDirectory::Read(platform::FileHandle file, uint64_t base, uint64_t limit,
                                               uint8_t version) {
  const size_t headerSize = version == saf::kVersion5 ? saf::kHeaderSize5 : saf::kHeaderSize6;
  std::vector<uint8_t> header;
  if (!ReadExactly(file, base, limit, header, headerSize)) return std::nullopt;
  SafDirectory directory;
  directory.flags_ = header[0];
  const uint16_t count = LoadU16(&header[2]);
  // Find and ListFiles take entry 0 as the root without testing that it exists, so an empty table
  // is refused here.
  if (count == 0) return std::nullopt;
  const bool read = version == saf::kVersion5
                        ? directory.ReadRecords5(file, base + headerSize, limit, count)
                        : directory.ReadRecords6(file, base + headerSize, limit, count, LoadU32(&header[4]));
  if (!read || !directory.CheckTree(base, limit)) return std::nullopt;
  return directory;
}

bool SafDirectory::ReadRecords5(platform::FileHandle file, uint64_t position, uint64_t limit, uint16_t count) {
  std::vector<uint8_t> bytes;
  if (!ReadExactly(file, position, limit, bytes, uint64_t{count} * saf::kRecordSize5)) return false;
  // The directory bit and the name are scrambled too, so this comes before any parsing. It needs
  // the whole table in one call, because the 60-byte counter period doesn't line up with the
  // 32-byte records.
  if (flags_ & saf::kFlagScrambled) saf::ScrambleRecords5(bytes.data(), bytes.size());
  entries_.resize(count);
  names_.reserve(size_t{count} * 8);
  for (size_t i = 0; i < count; ++i) {
    uint8_t* record = &bytes[i * saf::kRecordSize5];
    SafEntry& entry = entries_[i];
    entry.isDirectory = (record[0] & saf::kDirectoryBit5) != 0;
    // The directory bit shares a byte with the name's first character and would change that
    // character if it were still set during conversion.
    record[0] &= static_cast<uint8_t>(~saf::kDirectoryBit5);
    const std::u16string converted =
        platform::Cp932ToUtf16(std::string_view(reinterpret_cast<const char*>(record), saf::kNameSize5));
    // A name that fills its field has no padding, so find_first_of gives npos and min turns that
    // into 20. Double-byte characters can make the converted text shorter than that, and substr
    // then stops at its end. The explicit length 2 keeps the NUL in the search set.
    const size_t end = std::min(converted.find_first_of(std::u16string_view(u" \0", 2)), saf::kNameSize5);
    AddName(std::u16string_view(converted).substr(0, end), entry);
    entry.a = LoadU32(record + 20);
    entry.s = LoadU32(record + 24);
    entry.c = LoadU32(record + 28);
  }
  return true;
}

bool SafDirectory::ReadRecords6(platform::FileHandle file, uint64_t position, uint64_t limit, uint16_t count,
                                uint32_t poolSize) {
  std::vector<uint8_t> records;
  std::vector<uint8_t> pool;
  const uint64_t recordBytes = uint64_t{count} * saf::kRecordSize6;
  if (!ReadExactly(file, position, limit, records, recordBytes) ||
      !ReadExactly(file, position + recordBytes, limit, pool, poolSize))
    return false;
  if (flags_ & saf::kFlagScrambled) {
    saf::ScrambleRecords6(records.data(), records.size());
    saf::ScrambleNames6(pool.data(), pool.size());
  }
  entries_.resize(count);
  names_.reserve(poolSize);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* record = &records[i * saf::kRecordSize6];
    SafEntry& entry = entries_[i];
    const uint32_t nameField = LoadU32(record);
    entry.isDirectory = (nameField & saf::kDirectoryBit6) != 0;
    const size_t nameStart = nameField & saf::kNameOffsetMask6;
    // This also refuses every record when the pool is empty, and keeps the length passed to memchr
    // above zero.
    if (nameStart >= pool.size()) return false;
    const auto* name = reinterpret_cast<const char*>(&pool[nameStart]);
    const void* terminator = std::memchr(name, 0, pool.size() - nameStart);
    if (!terminator) return false;
    AddName(platform::Cp932ToUtf16(std::string_view(name, static_cast<const char*>(terminator) - name)), entry);
    entry.a = LoadU32(record + 4);
    entry.s = LoadU32(record + 8);
    entry.c = LoadU32(record + 12);
  }
  return true;
}

// Stores an offset instead of a view because names_ may reallocate while it grows. The zero added
// after each name isn't counted in nameLength: "ab" followed by "c" gives offsets 0 and 3 with
// lengths 2 and 1.
void SafDirectory::AddName(std::u16string_view name, SafEntry& entry) {
  entry.nameOffset = static_cast<uint32_t>(names_.size());
  entry.nameLength = static_cast<uint32_t>(name.size());
  entry.nameHash = FoldedNameHash(name);
  names_.append(name);
  names_.push_back(u'\0');
}

// A bad child range fails the whole archive, while a file reaching past the limit only keeps
// dataInside false and is skipped by the look-ups. Records unreachable from the root may still
// form a loop among themselves, but no walk from the root gets to them.
bool SafDirectory::CheckTree(uint64_t base, uint64_t limit) {
  // Each record may be the child of one directory at most, and the root of none: then the records
  // reachable from the root form a tree.
  std::vector<bool> hasParent(entries_.size(), false);
  for (size_t i = 0; i < entries_.size(); ++i) {
    SafEntry& entry = entries_[i];
    if (i == 0 || entry.isDirectory) {
      // An empty directory's a is left unchecked, as loops over zero children never use it.
      if (entry.c == 0) continue;
      // The sum is taken in 64 bits because a = 0xFFFFFFFF with c = 2 would wrap to 1 in 32. With
      // 10 records, a = 7 and c = 3 covers entries 7 to 9 and passes; c = 4 fails.
      if (entry.a == 0 || uint64_t{entry.a} + entry.c > entries_.size()) return false;
      for (size_t child = entry.a; child < size_t{entry.a} + entry.c; ++child) {
        if (hasParent[child]) return false;
        hasParent[child] = true;
      }
    } else {
      const uint64_t start = base + uint64_t{entry.a} * saf::kSectorSize;
      entry.dataInside = start <= limit && entry.s <= limit - start;
    }
  }
  return true;
}

// The view borrows from names_, so it must not outlive the directory.
std::u16string_view SafDirectory::Name(const SafEntry& entry) const {
  return std::u16string_view(names_).substr(entry.nameOffset, entry.nameLength);
}

// The hash only filters; the text comparison settles collisions. If siblings have equal names, the
// first in record order wins. The result is an index into entries_, not a position among the
// children.
int32_t SafDirectory::FindChild(const SafEntry& directory, std::u16string_view name) const {
  const uint32_t hash = FoldedNameHash(name);
  for (uint32_t i = 0; i < directory.c; ++i) {
    const SafEntry& child = entries_[directory.a + i];
    if (child.nameHash == hash && EqualsIgnoringAsciiCase(Name(child), name))
      return static_cast<int32_t>(directory.a + i);
  }
  return -1;
}

int32_t SafDirectory::Find(std::u16string_view path) const {
  const PathParts parts = SplitPath(path);
  const SafEntry* directory = &entries_[0];
  size_t componentStart = 0;
  for (size_t i = 0; i < parts.directory.size(); ++i) {
    // Only a separator completes a component, so a directory part of "a/b/" looks up "a" and then
    // "b".
    if (!IsPathSeparator(parts.directory[i])) continue;
    const int32_t found =
        FindChild(*directory, std::u16string_view(parts.directory).substr(componentStart, i - componentStart));
    if (found < 0 || !entries_[static_cast<size_t>(found)].isDirectory) return -1;
    directory = &entries_[static_cast<size_t>(found)];
    componentStart = i + 1;
  }
  const int32_t found = FindChild(*directory, parts.name + parts.extension);
  if (found < 0) return -1;
  const SafEntry& entry = entries_[static_cast<size_t>(found)];
  // Directories are returned as well as files, so a caller that wants file data has to test
  // isDirectory.
  return entry.isDirectory || entry.dataInside ? found : -1;
}

std::vector<ArchiveFileEntry> SafDirectory::ListFiles() const {
  struct Level {
    const SafEntry* directory;
    uint32_t next;
    size_t prefixLength;
  };
  std::vector<ArchiveFileEntry> files;
  std::u16string prefix;
  std::vector<Level> stack{{&entries_[0], 0, 0}};
  while (!stack.empty()) {
    Level& level = stack.back();
    // next starts at 0 and rises by one per child, so it meets c exactly, and an empty directory
    // is popped at once.
    if (level.next == level.directory->c) {
      stack.pop_back();
      continue;
    }
    const SafEntry& child = entries_[level.directory->a + level.next++];
    // Drops whatever the previous sibling appended: after "a/b.txt" a prefixLength of 2 leaves
    // "a/".
    prefix.resize(level.prefixLength);
    prefix += Name(child);
    if (child.isDirectory) {
      prefix += u'/';
      // push_back may move the stack's elements and leave level dangling, so next was advanced
      // earlier and level isn't used after this. child refers into entries_ and stays valid.
      stack.push_back({&child, 0, prefix.size()});
    } else if (child.dataInside) {
      // The offset counts from the start of the archive, without the base that CheckTree adds.
      // Paths longer than kMaxPathLength are cut.
      files.push_back({prefix.substr(0, ArchiveFileEntry::kMaxPathLength), child.s,
                       uint64_t{child.a} * saf::kSectorSize});
    }
  }
  return files;
}
