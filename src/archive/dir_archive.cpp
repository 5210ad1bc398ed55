/*
 * Presents a folder on disk as an archive. Resolve turns a member path into a real path one
 * component at a time, and the lookups and open calls go through it, while EnumFiles walks the
 * tree from folder_ directly. Open must succeed before the other calls, as they all start from
 * folder_. Nothing is cached, so each call sees the folder as it is at that moment.
 */
#include "archive/dir_archive.h"

#include <algorithm>

#include "archive/archive.h"
#include "archive/archive_file.h"
#include "archive/decoded_file.h"
#include "archive/name_match.h"
#include "lib/combase/com_ptr.h"
#include "platform/full_path.h"

namespace {

// The entry of folder that name matches: the exact spelling when it exists, else the first
// match without regard to case in code unit order, so the choice does not depend on the listing.
std::optional<std::u16string> FindInFolder(const std::u16string& folder, std::u16string_view name) {
  std::u16string exact = folder + std::u16string(name);
  // The exact spelling is tried first, which saves listing the folder and settles the choice when
  // two names differ only in case.
  if (platform::PathExists(exact)) return exact;
  const auto entries = platform::ListDirectory(folder);
  if (!entries) return std::nullopt;
  const platform::DirectoryEntry* best = nullptr;
  for (const platform::DirectoryEntry& entry : *entries)
    if (EqualsIgnoringAsciiCase(entry.name, name) && (!best || entry.name < best->name)) best = &entry;
  if (!best) return std::nullopt;
  return folder + best->name;
}

// Folders nest this deep at most, so a link cycle cannot make the walk endless.
constexpr int kMaxFolderDepth = 64;

// folder is the real path used to reach the disk and prefix the same place relative to the
// archive's root, which goes into the entries. Both end in a separator, except that prefix is
// empty at the root.
void ListFolder(const std::u16string& folder, const std::u16string& prefix, int depth,
                std::vector<ArchiveFileEntry>& files) {
  auto entries = platform::ListDirectory(folder);
  // The root has depth 0, so folders up to 64 levels below it are listed and the contents of
  // deeper ones left out. A folder that cannot be listed adds nothing, and the walk goes on.
  if (!entries || depth > kMaxFolderDepth) return;
  std::sort(entries->begin(), entries->end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const platform::DirectoryEntry& entry : *entries) {
    const std::u16string path = folder + entry.name;
    if (entry.isDirectory) {
      ListFolder(path + u'/', prefix + entry.name + u'/', depth + 1, files);
    } else if (const platform::FileHandle file = platform::OpenFileForRead(path); file != platform::kNoFile) {
      const int64_t size = platform::GetFileSize(file);
      platform::CloseFile(file);
      // A path over the limit is cut to its first 259 characters, and a size that could not be
      // read, which is negative, is recorded as 0.
      files.push_back({(prefix + entry.name).substr(0, ArchiveFileEntry::kMaxPathLength),
                       static_cast<uint64_t>(std::max<int64_t>(size, 0)), 0});
    }
  }
}

}  // namespace

bool CDirArchive::Open(std::u16string_view folder) {
  folder_ = platform::FullPathName(folder);
  if (folder_.empty() || !IsPathSeparator(folder_.back())) folder_ += u'/';
  return platform::IsDirectory(folder_);
}

// Walks the path from folder_ and corrects the case of each component on the way. "IMG\\a.txt"
// gives the components "IMG", "" and "a.txt"; the empty one is skipped, and the result may be
// "img/a.txt" below folder_. An empty path gives folder_ itself.
std::optional<std::u16string> CDirArchive::Resolve(std::u16string_view path) const {
  if (!path.empty() && IsPathSeparator(path.front())) return std::nullopt;
  // Refuses a path with a drive letter, such as "C:x".
  if (path.size() >= 2 && path[1] == u':') return std::nullopt;
  std::u16string resolved = folder_;
  while (!path.empty()) {
    const size_t end = static_cast<size_t>(std::find_if(path.begin(), path.end(), IsPathSeparator) - path.begin());
    const std::u16string_view component = path.substr(0, end);
    // Drops the component and its separator. The last component has no separator, so end + 1 would
    // exceed the length without the min.
    path.remove_prefix(std::min(path.size(), end + 1));
    if (component.empty() || component == u".") continue;
    if (component == u"..") return std::nullopt;
    // folder_ already ends in a separator, but a path returned by FindInFolder does not, so one is
    // added before the next component.
    if (resolved.back() != u'/') resolved += u'/';
    auto found = FindInFolder(resolved, component);
    if (!found) return std::nullopt;
    resolved = std::move(*found);
  }
  return resolved;
}

bool CDirArchive::Exists(std::u16string_view path) { return Resolve(path).has_value(); }

IArchiveFile* CDirArchive::OpenFile(std::u16string_view path) {
  const auto resolved = Resolve(path);
  if (!resolved) return nullptr;
  const platform::FileHandle file = platform::OpenFileForRead(*resolved);
  if (file == platform::kNoFile) return nullptr;
  const int64_t size = platform::GetFileSize(file);
  if (size < 0) {
    platform::CloseFile(file);
    return nullptr;
  }
  return new CArchiveFile(this, path, file, 0, static_cast<uint64_t>(size));
}

IArchive* CDirArchive::OpenArchive(std::u16string_view path) {
  const auto resolved = Resolve(path);
  return resolved ? CreateArchive6(*resolved) : nullptr;
}

std::vector<ArchiveFileEntry> CDirArchive::EnumFiles() {
  std::vector<ArchiveFileEntry> files;
  ListFolder(folder_, u"", 0, files);
  return files;
}

ICompressedFile* CDirArchive::OpenCompressed(std::u16string_view path) {
  // The ComPtr gives up its reference on return; the decoder has taken its own by then, which
  // keeps the member file open.
  ComPtr<IArchiveFile> member(OpenFile(path));
  return member ? new CFlatFile(member.get()) : nullptr;
}

IArchive* OpenDirArchive(std::u16string_view path) {
  auto* archive = new CDirArchive;
  if (archive->Open(path)) return archive;
  archive->Release();
  return nullptr;
}
