/*
 * Serves one member of an archive as a window of size_ bytes that begins at start_ in an open
 * file. Seek and Tell work on position_, which counts from the window's start, and Read adds
 * start_ to it for each read from the file. The mapping calls go straight to the platform and take
 * offsets in the whole file, not in the member.
 */
#include "archive/archive_file.h"

#include <algorithm>

CArchiveFile::CArchiveFile(IArchive* owner, std::u16string_view path, platform::FileHandle handle, uint64_t start,
                           uint64_t size)
    : owner_(ComPtr<IArchive>::Share(owner)), path_(path), handle_(handle), start_(start), size_(size) {}

CArchiveFile::~CArchiveFile() { platform::CloseFile(handle_); }

int64_t CArchiveFile::Seek(int64_t offset, uint32_t origin) {
  if (handle_ == platform::kNoFile) return -1;
  int64_t from;
  switch (origin) {
    case FILE_BEGIN: from = 0; break;
    case FILE_CURRENT: from = static_cast<int64_t>(position_); break;
    case FILE_END: from = static_cast<int64_t>(size_); break;
    default: return -1;
  }
  // Both operands are at most 2^63 in size, so the range test cannot overflow.
  if (offset < -from || offset > static_cast<int64_t>(size_) - from) return -1;
  position_ = static_cast<uint64_t>(from + offset);
  return static_cast<int64_t>(position_);
}

int64_t CArchiveFile::Tell() { return handle_ == platform::kNoFile ? -1 : static_cast<int64_t>(position_); }

uint64_t CArchiveFile::Read(void* buffer, uint64_t count) {
  // Seek keeps position_ from 0 to size_, so the subtraction cannot wrap. With size_ 100 and
  // position_ 90, a request for 50 bytes becomes 10.
  count = std::min(count, size_ - position_);
  if (count == 0) return 0;
  const int64_t read =
      platform::ReadFileAt(handle_, buffer, static_cast<size_t>(count), static_cast<int64_t>(start_ + position_));
  if (read <= 0) return 0;
  position_ += static_cast<uint64_t>(read);
  return static_cast<uint64_t>(read);
}

IArchiveFile* CArchiveFile::Clone() {
  // Opens the member again by its path instead of sharing handle_, because each member file closes
  // its handle in its destructor.
  IArchiveFile* clone = owner_->OpenFile(path_);
  if (clone) clone->Seek(static_cast<int64_t>(position_), FILE_BEGIN);
  return clone;
}

platform::MappingHandle CArchiveFile::CreateMapping() { return platform::CreateFileMapping(handle_); }

const void* CArchiveFile::MapView(platform::MappingHandle mapping, uint64_t offset, size_t size) {
  return platform::MapFileView(mapping, offset, size);
}

bool CArchiveFile::UnmapView(const void* address) { return platform::UnmapFileView(address); }
