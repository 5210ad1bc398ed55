#pragma once
// Files over POSIX descriptors. Paths are UTF-16 with '/' or '\' as separators; kNoFile (-1) is
// "no handle". Every handle owns its own position.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

enum class SeekOrigin { kBegin, kCurrent, kEnd };

// The path as the file system spells it: UTF-8, '\' turned into '/'.
std::string NativePath(std::u16string_view path);

FileHandle OpenFileForRead(std::u16string_view path);
// Creates or truncates the file for writing.
FileHandle CreateFileForWriting(std::u16string_view path);
void CloseFile(FileHandle file);

// -1 on failure.
int64_t GetFileSize(FileHandle file);
int64_t SeekFile(FileHandle file, int64_t offset, SeekOrigin origin);
// Reads or writes up to size bytes at the file position; the byte count, or -1 on failure.
int64_t ReadFile(FileHandle file, void* buffer, size_t size);
int64_t WriteFile(FileHandle file, const void* buffer, size_t size);
// Reads at an absolute offset without moving the file position.
int64_t ReadFileAt(FileHandle file, void* buffer, size_t size, int64_t offset);

bool PathExists(std::u16string_view path);
bool IsDirectory(std::u16string_view path);
// Creates the folder and every missing folder above it; true when it exists afterwards.
bool CreateDirectories(std::u16string_view path);
// Relative paths are taken from here on against the folder. False when it cannot be entered.
bool SetCurrentDirectory(std::u16string_view path);
bool RemoveFile(std::u16string_view path);
// Renames the file only when no file of the new name exists; nothing is replaced.
bool RenameFileNoReplace(std::u16string_view from, std::u16string_view to);

// Waits until a folder's entries (renames, removals) are on the disk.
bool FlushFolder(std::u16string_view path);

struct DirectoryEntry {
  std::u16string name;
  bool isDirectory = false;
};
// The entries of a folder, without "." and "..", in no particular order; nothing when it cannot be read.
std::optional<std::vector<DirectoryEntry>> ListDirectory(std::u16string_view path);

std::optional<std::vector<uint8_t>> ReadFileBytes(std::u16string_view path);
// Like ReadFileBytes, but nothing for a file larger than maxSize.
std::optional<std::vector<uint8_t>> ReadFileBytesUpTo(std::u16string_view path, size_t maxSize);

enum class FileFlush {
  kNone,    // the data may reach the disk later
  kToDisk,  // the file and its folder are flushed before the call returns
};
// Writes the whole file to a temporary file in the same folder that then replaces the old one, so
// a failed write loses nothing. With kToDisk the new file is flushed before the rename and the
// folder after it, so that a crash at any point leaves either the old file or the new one whole.
bool WriteFileBytes(std::u16string_view path, const void* data, size_t size, FileFlush flush = FileFlush::kNone);

}  // namespace platform
