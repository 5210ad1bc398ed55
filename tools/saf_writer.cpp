/*
 * Builds a SAF archive in memory and can write it to disk. Members are merged into a tree of
 * nodes, which is flattened into a record table; names are encoded next, then member data is
 * appended sector by sector while the records receive their positions and sizes. Records and names
 * are scrambled, if asked for, and copied into the space kept for them only at the end. The nodes
 * point into the caller's members, so these must stay in place during the build. CollectFolder
 * supplies such members from a folder tree.
 */
#include "tools/saf_writer.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

#include "archive/name_match.h"
#include "archive/saf_format.h"
#include "lib/byte_order.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/utf8.h"
#include "tools/lzss_encoder.h"

namespace saf_writer {
namespace {

struct Node {
  std::u16string name;
  bool isDirectory = true;
  // Borrowed from the caller's Member, and null for a directory.
  const std::vector<uint8_t>* data = nullptr;
  // Held by pointer, so a node keeps its address when the vector grows or is sorted; AddMember and
  // Layout keep raw pointers to nodes.
  std::vector<std::unique_ptr<Node>> children;
  // The node's place in the record table, set by Layout; the root keeps 0.
  uint32_t index = 0;
};

// Returns false so that a caller can fail in one statement; error may be null.
bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

// Walks down from the root, creating the directories that are missing. A failure can leave part of
// the path in the tree, so the caller must give the tree up.
bool AddMember(Node& root, const Member& member, std::string* error) {
  std::vector<std::u16string_view> components;
  std::u16string_view rest = member.path;
  // Empty components are kept so that the check below refuses them: "a/b" gives "a" and "b", but
  // "a/" gives "a" and "".
  while (true) {
    const size_t end = static_cast<size_t>(std::find_if(rest.begin(), rest.end(), IsPathSeparator) - rest.begin());
    components.push_back(rest.substr(0, end));
    if (end == rest.size()) break;
    rest.remove_prefix(end + 1);
  }
  Node* node = &root;
  for (size_t i = 0; i < components.size(); ++i) {
    const std::u16string_view name = components[i];
    if (name.empty() || name == u"." || name == u"..")
      return Fail(error, "bad member path \"" + Utf8(member.path) + "\"");
    const bool last = i + 1 == components.size();
    const bool wantDirectory = !last || member.isDirectory;
    // The first spelling of a name stays: after "Data/x", the member "data/y" lands in "Data".
    auto it = std::find_if(node->children.begin(), node->children.end(),
                           [&](const auto& child) { return EqualsIgnoringAsciiCase(child->name, name); });
    if (it == node->children.end()) {
      auto child = std::make_unique<Node>();
      child->name = name;
      child->isDirectory = wantDirectory;
      if (!wantDirectory) child->data = &member.data;
      node->children.push_back(std::move(child));
      // Directories may be named repeatedly and are merged; a file that meets an existing name, or
      // a directory that meets a file, is an error.
      node = node->children.back().get();
    } else if ((*it)->isDirectory && wantDirectory) {
      node = it->get();
    } else {
      return Fail(error, "two members named \"" + Utf8(member.path) + "\"");
    }
  }
  return true;
}

// The records in the order the readers expect: the root first, then every directory's children
// side by side, breadth first.
std::vector<Node*> Layout(Node& root) {
  std::vector<Node*> order{&root};
  // The list is also the queue of the walk and grows during it. If the root holds a directory "a"
  // and a file "b", and "a" holds "x", the order is root 0, a 1, b 2, x 3.
  for (size_t i = 0; i < order.size(); ++i) {
    Node* node = order[i];
    // Sorts by UTF-16 code unit with case counted, so the order of the caller's members does not
    // affect the layout.
    std::sort(node->children.begin(), node->children.end(),
              [](const auto& a, const auto& b) { return a->name < b->name; });
    for (auto& child : node->children) {
      child->index = static_cast<uint32_t>(order.size());
      order.push_back(child.get());
    }
  }
  return order;
}

bool EncodeName(const Node& node, const Options& options, std::string& bytes, std::string* error) {
  bytes = platform::Utf16ToCp932(node.name);
  std::string shown = "\"";  // built step by step: GCC 12 misreads "..." + s + "..." as an overlap
  shown += Utf8(node.name);
  shown += '"';
  // Converting back exposes characters that the code page lacks or would replace. A zero byte is
  // refused because it ends a name in the version 6 pool.
  if (platform::Cp932ToUtf16(bytes) != node.name || bytes.find('\0') != std::string::npos)
    return Fail(error, "the name " + shown + " cannot be written in code page 932");
  if (options.version == saf::kVersion5) {
    if (bytes.size() > saf::kNameSize5) return Fail(error, "the name " + shown + " is longer than 20 bytes");
    // That bit of the first byte marks a directory in version 5, so a file whose name has it set
    // would look like one.
    if (static_cast<uint8_t>(bytes[0]) & saf::kDirectoryBit5)
      return Fail(error, "the name " + shown + " begins with a byte that version 5 cannot hold");
    // Spaces pad the fixed name field, so a space of the name's own could not be told from
    // padding.
    if (bytes.find(' ') != std::string::npos) return Fail(error, "the name " + shown + " holds a space");
  }
  return true;
}

struct Stored {
  std::vector<uint8_t> bytes;
  uint32_t decodedSize = 0;  // 0 when stored as is
};

// Expects a fresh Stored, since the as-is path leaves decodedSize at 0. Empty data takes that path
// under every encoding. Compressed output is kept even when it is larger than the input.
bool Encode(const std::vector<uint8_t>& data, Encoding encoding, Stored& stored, std::string* error) {
  if (data.empty() || encoding == Encoding::kStored) {
    stored.bytes = data;
    return true;
  }
  stored.decodedSize = static_cast<uint32_t>(data.size());
  if (encoding == Encoding::kLzss) {
    stored.bytes = LzssEncode(data.data(), data.size());
    return true;
  }
  // The size goes in as the buffer's capacity and comes back as the length used, to which the
  // buffer is then cut.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  stored.bytes.resize(size);
  if (compress2(stored.bytes.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
    return Fail(error, "zlib could not compress a member");
  stored.bytes.resize(size);
  return true;
}

// Rounds up to a whole sector with zero bytes: one byte past a boundary adds the rest of that
// sector, while an exact multiple stays as it is.
void AlignToSector(std::vector<uint8_t>& archive) {
  archive.resize((archive.size() + saf::kSectorSize - 1) / saf::kSectorSize * saf::kSectorSize, 0);
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildArchive(const std::vector<Member>& members, const Options& options,
                                                 std::string* error) {
  if (options.version != saf::kVersion5 && options.version != saf::kVersion6) {
    Fail(error, "only versions 5 and 6 exist");
    return std::nullopt;
  }
  if (options.version == saf::kVersion5 && options.encoding == Encoding::kLzss) {
    Fail(error, "version 5 has no LZSS members");
    return std::nullopt;
  }
  Node root;
  for (const Member& member : members)
    if (!AddMember(root, member, error)) return std::nullopt;
  const std::vector<Node*> order = Layout(root);
  // The header holds the count in 16 bits, and the root takes one of the records.
  if (order.size() > UINT16_MAX) {
    Fail(error, "more than 65535 records");
    return std::nullopt;
  }

  const bool v5 = options.version == saf::kVersion5;
  const size_t recordSize = v5 ? saf::kRecordSize5 : saf::kRecordSize6;
  std::vector<uint8_t> records(order.size() * recordSize);
  std::vector<uint8_t> pool;
  std::vector<uint32_t> nameOffsets(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    std::string name;
    // The root has no name: version 5 gives it a field of spaces plus the directory bit, version 6
    // an empty string in the pool.
    if (i != 0 && !EncodeName(*order[i], options, name, error)) return std::nullopt;
    uint8_t* record = &records[i * recordSize];
    if (v5) {
      std::fill_n(record, saf::kNameSize5, uint8_t{' '});
      std::copy(name.begin(), name.end(), record);
      // Set after the name is copied, which would otherwise overwrite it.
      if (order[i]->isDirectory) record[0] |= saf::kDirectoryBit5;
    } else {
      // The root's terminator sits at offset 0, so a first name "ab" starts at 1 and the next name
      // at 4.
      nameOffsets[i] = static_cast<uint32_t>(pool.size());
      pool.insert(pool.end(), name.begin(), name.end());
      pool.push_back(0);
    }
  }
  // An offset shares its 32-bit word with the directory bit, so the pool must stay within the
  // offset mask.
  if (pool.size() > saf::kNameOffsetMask6) {
    Fail(error, "the names do not fit in the name pool");
    return std::nullopt;
  }

  const uint8_t flags = static_cast<uint8_t>((options.scramble ? saf::kFlagScrambled : 0) |
                                             (options.encoding == Encoding::kLzss ? saf::kFlagLzss : 0));
  std::vector<uint8_t> archive(v5 ? saf::kHeaderSize5 : saf::kHeaderSize6);
  archive[0] = flags;
  archive[1] = options.version;
  StoreU16(&archive[2], static_cast<uint16_t>(order.size()));
  if (!v5) StoreU32(&archive[4], static_cast<uint32_t>(pool.size()));
  const size_t recordsAt = archive.size();
  // Only reserves the room: the records are not complete until the position of every member is
  // known.
  archive.resize(recordsAt + records.size() + pool.size());
  AlignToSector(archive);

  // The data, each member from a sector of its own; then the records can be filled in.
  for (size_t i = 0; i < order.size(); ++i) {
    const Node& node = *order[i];
    // Past the name, or the name offset in version 6, both versions have the same three 32-bit
    // fields.
    uint8_t* fields = &records[i * recordSize + (v5 ? saf::kNameSize5 : 4)];
    if (node.isDirectory) {
      // Layout puts siblings side by side, so the first child's index and a count describe them
      // all. The middle field stays zero for a directory.
      StoreU32(fields, node.children.empty() ? 0 : node.children.front()->index);
      StoreU32(fields + 8, static_cast<uint32_t>(node.children.size()));
    } else {
      Stored stored;
      if (!Encode(*node.data, options.encoding, stored, error)) return std::nullopt;
      // The archive ends on a sector boundary here, so the division is exact. An empty file adds
      // no bytes and shares its sector number with the next file.
      const uint64_t sector = archive.size() / saf::kSectorSize;
      // Checked before the casts below can cut a value short.
      if (sector > UINT32_MAX || stored.bytes.size() > UINT32_MAX || node.data->size() > UINT32_MAX) {
        Fail(error, "the archive grows past what the format can address");
        return std::nullopt;
      }
      StoreU32(fields, static_cast<uint32_t>(sector));
      StoreU32(fields + 4, static_cast<uint32_t>(stored.bytes.size()));
      StoreU32(fields + 8, stored.decodedSize);
      archive.insert(archive.end(), stored.bytes.begin(), stored.bytes.end());
      AlignToSector(archive);
    }
    if (!v5) StoreU32(&records[i * recordSize], nameOffsets[i] | (node.isDirectory ? saf::kDirectoryBit6 : 0));
  }

  // Must follow the last change to the records; the header and the member data are left
  // unscrambled.
  if (options.scramble) {
    if (v5) {
      saf::ScrambleRecords5(records.data(), records.size());
    } else {
      saf::ScrambleRecords6(records.data(), records.size());
      saf::ScrambleNames6(pool.data(), pool.size());
    }
  }
  std::copy(records.begin(), records.end(), archive.begin() + static_cast<ptrdiff_t>(recordsAt));
  std::copy(pool.begin(), pool.end(), archive.begin() + static_cast<ptrdiff_t>(recordsAt + records.size()));
  return archive;
}

bool WriteArchive(std::u16string_view path, const std::vector<Member>& members, const Options& options,
                  std::string* error) {
  // The file is not touched unless the whole archive could be built.
  const auto archive = BuildArchive(members, options, error);
  if (!archive) return false;
  if (!platform::WriteFileBytes(path, archive->data(), archive->size()))
    return Fail(error, "cannot write \"" + Utf8(path) + "\"");
  return true;
}

namespace {

// Folders nest this deep at most, so a link cycle cannot make the walk endless.
constexpr int kMaxFolderDepth = 64;

// The prefix is the folder's path inside the archive: empty at the top, otherwise ending in "/".
bool CollectInto(const std::u16string& folder, const std::u16string& prefix, int depth, std::vector<Member>& members,
                 std::string* error) {
  if (depth > kMaxFolderDepth) return Fail(error, "the folders below \"" + Utf8(folder) + "\" nest too deep");
  auto entries = platform::ListDirectory(folder);
  if (!entries) return Fail(error, "cannot read the folder \"" + Utf8(folder) + "\"");
  // Only empty folders need a member of their own, as AddMember creates the others from their
  // files' paths. The prefix "a/b/" becomes "a/b"; an empty top folder adds nothing.
  if (entries->empty() && !prefix.empty()) members.push_back({prefix.substr(0, prefix.size() - 1), {}, true});
  for (const platform::DirectoryEntry& entry : *entries) {
    const std::u16string path = folder + u'/' + entry.name;
    if (entry.isDirectory) {
      if (!CollectInto(path, prefix + entry.name + u'/', depth + 1, members, error)) return false;
      continue;
    }
    auto bytes = platform::ReadFileBytes(path);
    if (!bytes) return Fail(error, "cannot read \"" + Utf8(path) + "\"");
    members.push_back({prefix + entry.name, std::move(*bytes), false});
  }
  return true;
}

}  // namespace

std::optional<std::vector<Member>> CollectFolder(std::u16string_view folder, std::string* error) {
  std::vector<Member> members;
  if (!platform::IsDirectory(folder)) {
    Fail(error, "no folder \"" + Utf8(folder) + "\"");
    return std::nullopt;
  }
  if (!CollectInto(std::u16string(folder), u"", 0, members, error)) return std::nullopt;
  return members;
}

}  // namespace saf_writer
