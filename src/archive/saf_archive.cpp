/*
 * Opens archives whose directory is read once by Load and then answers every lookup from memory.
 * OpenFile opens the archive's file anew for each member, and OpenCompressed wraps such a member
 * in a decoder. Nested archives are read in place from the same file, with base_ as their start.
 * Load must succeed before other calls, because they use directory_ without testing it.
 */
#include "archive/saf_archive.h"

#include <algorithm>

#include "archive/archive.h"
#include "archive/archive_file.h"
#include "archive/decoded_file.h"
#include "archive/saf_format.h"
#include "lib/assertion.h"
#include "platform/cp932.h"
#include "lib/combase/com_ptr.h"

bool CSafArchive::Load(std::u16string_view path, uint64_t base, uint64_t limit) {
  path_ = path;
  base_ = base;
  const platform::FileHandle file = platform::OpenFileForRead(path);
  if (file == platform::kNoFile) return false;
  const int64_t fileSize = platform::GetFileSize(file);
  // The directory's limit is the smaller of the given limit and the file's size, so a nested
  // archive recorded as longer than the file is still cut at its end.
  if (fileSize >= 0)
    directory_ = SafDirectory::Read(file, base, std::min(limit, static_cast<uint64_t>(fileSize)), version_);
  platform::CloseFile(file);
  return directory_.has_value();
}

// Directories count as not found here, so the open calls and IsCompressed refuse them, while
// Exists accepts them.
int32_t CSafArchive::FindFile(std::u16string_view path) const {
  const int32_t index = directory_->Find(path);
  return index >= 0 && !directory_->entry(index).isDirectory ? index : -1;
}

bool CSafArchive::Exists(std::u16string_view path) { return directory_->Find(path) >= 0; }

IArchiveFile* CSafArchive::OpenFile(std::u16string_view path) {
  const int32_t index = FindFile(path);
  if (index < 0) return nullptr;
  const platform::FileHandle file = platform::OpenFileForRead(path_);
  if (file == platform::kNoFile) return nullptr;
  const SafEntry& entry = directory_->entry(index);
  // The start is taken from base_, so members of a nested archive land at the right place in the
  // outer file. The product is formed in 64 bits.
  return new CArchiveFile(this, path, file, base_ + uint64_t{entry.a} * saf::kSectorSize, entry.s);
}

IArchive* CSafArchive::OpenArchive(std::u16string_view path) {
  const int32_t index = FindFile(path);
  if (index < 0) return nullptr;
  const SafEntry& entry = directory_->entry(index);
  const uint64_t start = base_ + uint64_t{entry.a} * saf::kSectorSize;
  CSafArchive* nested = MakeSibling();
  // Both bounds are absolute positions in the file: a nested archive of 1000 bytes at 4096 is
  // loaded with base 4096 and limit 5096. Deeper nesting works the same way, as each level adds to
  // its own base_.
  if (nested->Load(path_, start, start + entry.s)) return nested;
  nested->Release();
  return nullptr;
}

std::vector<ArchiveFileEntry> CSafArchive::EnumFiles() { return directory_->ListFiles(); }

bool CSafArchive::IsCompressed(std::u16string_view path) {
  const int32_t index = FindFile(path);
  return index >= 0 && directory_->entry(index).c != 0;
}

ICompressedFile* CSafArchive::OpenCompressed(std::u16string_view path) {
  const int32_t index = FindFile(path);
  if (index < 0) return nullptr;
  const SafEntry& entry = directory_->entry(index);
  // A decoded size that no encoder could reach from the stored bytes is refused before anything
  // is allocated for it.
  if (entry.c > uint64_t{entry.s} * saf::kMaxExpansion) return nullptr;
  ComPtr<IArchiveFile> member(OpenFile(path));
  if (!member) return nullptr;
  // A recorded decoded size of 0 marks a member stored as it is, so its bytes are passed on
  // unchanged; otherwise the archive's version picks the decoder.
  return entry.c == 0 ? new CFlatFile(member.get()) : MakeDecoder(member.get(), entry.c);
}

ICompressedFile* CArchive5::MakeDecoder(IArchiveFile* member, uint64_t decodedSize) {
  return new CZipFile(member, decodedSize);
}

ICompressedFile* CArchive6::MakeDecoder(IArchiveFile* member, uint64_t decodedSize) {
  // The flag belongs to the whole archive, so all its encoded members use the same decoder.
  if (flags() & saf::kFlagLzss) return new CEggFile(member, decodedSize);
  return new CZipFile(member, decodedSize);
}

namespace {

// An archive that fails to load is released here, so callers get either a usable archive or NULL.
template <class Archive>
IArchive* CreateArchive(std::u16string_view path) {
  auto* archive = new Archive;
  if (archive->Load(path, 0)) return archive;
  archive->Release();
  return nullptr;
}

}  // namespace

IArchive* CreateArchive5(std::u16string_view path) { return CreateArchive<CArchive5>(path); }
IArchive* CreateArchive6(std::u16string_view path) { return CreateArchive<CArchive6>(path); }

// Picks the archive class from the second byte of the file. The file is closed again before that,
// since Load opens it by path itself.
IArchive* OpenSafArchive(std::u16string_view path) {
  const platform::FileHandle file = platform::OpenFileForRead(path);
  if (file == platform::kNoFile) return nullptr;
  uint8_t header[4];
  const int64_t read = platform::ReadFileAt(file, header, sizeof header, 0);
  platform::CloseFile(file);
  // Two bytes are enough, as only header[1] is used; a negative result from a failed read ends
  // here too.
  if (read < 2) return nullptr;
  switch (header[1]) {
    case saf::kVersion5: return CreateArchive5(path);
    case saf::kVersion6: return CreateArchive6(path);
    default: {
      // The assertion's expression is its message joined to 0, in the code page of narrow text.
      static const std::string expression = platform::Utf16ToCp932(u"\"未対応のSAF形式\",0");
      ReportAssertion(expression.c_str(), "archive", 1787);
      return nullptr;
    }
  }
}
