/*
 * Wraps POSIX file calls so that callers work with UTF-16 paths and plain failure values instead
 * of errno. Paths pass through NativePath before they reach the system, and the read and write
 * loops hide interrupted and partial transfers. The whole-file helpers at the end are built from
 * the handle functions above them. WriteFileBytes depends on its order of steps: write, flush if
 * asked, close, rename, then flush the folder.
 */
#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/utf8.h"

namespace platform {

std::string NativePath(std::u16string_view path) {
  std::string native = Utf16ToUtf8(path);
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}

FileHandle OpenFileForRead(std::u16string_view path) {
  const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kNoFile;
  struct stat st;
  // Opening a folder read-only succeeds on Linux, so folders have to be turned away here.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return kNoFile;
  }
  return fd;
}

FileHandle CreateFileForWriting(std::u16string_view path) {
  const int fd = ::open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd < 0 ? kNoFile : fd;
}

void CloseFile(FileHandle file) {
  if (file != kNoFile) ::close(file);
}

int64_t GetFileSize(FileHandle file) {
  struct stat st;
  if (file == kNoFile || ::fstat(file, &st) != 0) return -1;
  return st.st_size;
}

int64_t SeekFile(FileHandle file, int64_t offset, SeekOrigin origin) {
  if (file == kNoFile) return -1;
  const int whence = origin == SeekOrigin::kBegin ? SEEK_SET : origin == SeekOrigin::kCurrent ? SEEK_CUR : SEEK_END;
  const off_t position = ::lseek(file, static_cast<off_t>(offset), whence);
  return position < 0 ? -1 : position;
}

// Loops because one read may deliver less than was asked for. A count below size therefore means
// the end of the file was reached, not an error; after an error the position may already have
// moved.
int64_t ReadFile(FileHandle file, void* buffer, size_t size) {
  if (file == kNoFile) return -1;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(file, static_cast<char*>(buffer) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

// Returns either size or -1, never a partial count. On -1 some of the bytes may already be in the
// file.
int64_t WriteFile(FileHandle file, const void* buffer, size_t size) {
  if (file == kNoFile) return -1;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(file, static_cast<const char*>(buffer) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as failure too, since retrying it could loop forever.
    if (n <= 0) return -1;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

int64_t ReadFileAt(FileHandle file, void* buffer, size_t size, int64_t offset) {
  if (file == kNoFile || offset < 0) return -1;
  size_t done = 0;
  while (done < size) {
    // pread takes its own offset, which advances with done, so a ReadFile on the same handle
    // carries on where it was.
    const ssize_t n = ::pread(file, static_cast<char*>(buffer) + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

namespace {

bool StatPath(std::u16string_view path, struct stat& st) { return ::stat(NativePath(path).c_str(), &st) == 0; }

// The folder part of a path: "" for a bare name, "/" for a file at the root.
std::u16string_view FolderOf(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"/\\");
  if (slash == std::u16string_view::npos) return {};
  // A slash at index 0 is kept, because cutting it off would turn the root into "", which stands
  // for the current folder.
  return path.substr(0, slash == 0 ? 1 : slash);
}

// Waits until the file's data are on the disk.
bool FlushFile(FileHandle file) {
  if (file == kNoFile) return false;
  while (::fsync(file) != 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

bool PathExists(std::u16string_view path) {
  struct stat st;
  return StatPath(path, st);
}

bool IsDirectory(std::u16string_view path) {
  struct stat st;
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool CreateDirectories(std::u16string_view path) {
  const std::string native = NativePath(path);
  if (native.empty()) return false;
  // The search starts at 1 so that a leading '/' is not taken for an empty folder name. "a/b/c"
  // makes "a", "a/b" and, when no slash is left and substr takes everything, "a/b/c".
  for (size_t slash = native.find('/', 1); ; slash = native.find('/', slash + 1)) {
    const std::string prefix = native.substr(0, slash);
    // EEXIST is accepted for a plain file of that name as well; the stat after the loop decides
    // whether the full path really is a folder.
    if (!prefix.empty() && ::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat st;
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SetCurrentDirectory(std::u16string_view path) { return ::chdir(NativePath(path).c_str()) == 0; }

bool RemoveFile(std::u16string_view path) { return ::unlink(NativePath(path).c_str()) == 0; }

bool RenameFileNoReplace(std::u16string_view from, std::u16string_view to) {
  const std::string source = NativePath(from);
  const std::string target = NativePath(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors mean that the call or its flag is not supported. Any other, such as
  // EEXIST for a taken name, is the final answer.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link refuses an existing name just as well.
  if (::link(source.c_str(), target.c_str()) != 0) return false;
  ::unlink(source.c_str());
  return true;
}

bool FlushFolder(std::u16string_view path) {
  const std::string native = NativePath(path);
  // An empty path means the current folder, which is what FolderOf gives for a bare file name.
  const int fd = ::open(native.empty() ? "." : native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = FlushFile(fd);
  ::close(fd);
  return flushed;
}

std::optional<std::vector<DirectoryEntry>> ListDirectory(std::u16string_view path) {
  const std::string native = NativePath(path);
  DIR* dir = ::opendir(native.empty() ? "." : native.c_str());
  if (!dir) return std::nullopt;
  std::vector<DirectoryEntry> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isDirectory = entry->d_type == DT_DIR;
    // Some file systems leave the type unknown, and a link only says that it is one. stat follows
    // the link, so a link to a folder counts as a folder and a broken link does not.
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat st;
      const std::string full = native + (native.empty() || native.back() == '/' ? "" : "/") + name;
      isDirectory = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back({Utf8ToUtf16(name), isDirectory});
  }
  ::closedir(dir);
  return entries;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(std::u16string_view path) {
  // With SIZE_MAX as the limit, no file is refused for its size.
  return ReadFileBytesUpTo(path, SIZE_MAX);
}

std::optional<std::vector<uint8_t>> ReadFileBytesUpTo(std::u16string_view path, size_t maxSize) {
  const FileHandle file = OpenFileForRead(path);
  if (file == kNoFile) return std::nullopt;
  std::vector<uint8_t> bytes;
  const int64_t size = GetFileSize(file);
  // The size is checked before the buffer is allocated, so a file over the limit costs no memory.
  bool ok = size >= 0 && static_cast<uint64_t>(size) <= maxSize;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    // A file that shrank since its size was taken gives a short read, and the result is then
    // nothing rather than part of the data.
    ok = ReadFile(file, bytes.data(), bytes.size()) == size;
  }
  CloseFile(file);
  if (!ok) return std::nullopt;
  return bytes;
}

bool WriteFileBytes(std::u16string_view path, const void* data, size_t size, FileFlush flush) {
  const std::string native = NativePath(path);
  // The temporary name sits beside the target because rename cannot cross file systems. An
  // existing file of that name is overwritten.
  const std::string temporary = native + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteFile(fd, data, size) == static_cast<int64_t>(size) &&
                       (flush == FileFlush::kNone || FlushFile(fd));
  // close can report a write error that came late, so its result is checked before the old file is
  // replaced. It runs even when writing failed, so the descriptor does not leak.
  const bool closed = ::close(fd) == 0;
  // The tests short-circuit: rename is reached only after a complete write and a good close. On
  // failure up to this point the old file is untouched and the temporary one is removed.
  if (!written || !closed || ::rename(temporary.c_str(), native.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself is on the disk only once the folder is.
  return flush == FileFlush::kNone || FlushFolder(FolderOf(path));
}

}  // namespace platform
