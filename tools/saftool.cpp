// saftool: packs a folder tree into a SAF archive, lists an archive's members and writes a
// member's decoded bytes to standard output. Listing and reading go through the engine's own
// archive code, so an archive that the tool reads is one that the game reads.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "archive/archive.h"
#include "lib/combase/com_ptr.h"
#include "platform/file.h"
#include "platform/utf8.h"
#include "tools/saf_writer.h"

namespace {

// Exit statuses: 1 when the work fails, 2 when the command line is wrong.
constexpr int kFailure = 1;
constexpr int kUsage = 2;

// Returns the exit status, so callers can end with it; standard output stays free for listings and
// member data.
int Usage() {
  std::fputs(
      "usage: saftool pack [-5|-6] [-z|-l] [-s] OUT.saf DIR\n"
      "       saftool list ARCHIVE\n"
      "       saftool cat ARCHIVE MEMBER\n",
      stderr);
  return kUsage;
}

int Error(const std::string& message) {
  std::fprintf(stderr, "saftool: %s\n", message.c_str());
  return kFailure;
}

// A write that is cut short counts as a failure, like one that fails outright.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  return platform::WriteFile(fd, data, size) == static_cast<int64_t>(size);
}

// Receives the arguments after the command word. When flags conflict the last one wins, so "-5 -6"
// packs version 6; "-5 -l" passes here and is refused by BuildArchive.
int Pack(int argc, char** argv) {
  saf_writer::Options options;
  int i = 0;
  // Stops at the first argument without a dash, so flags must come before the two paths.
  for (; i < argc && argv[i][0] == '-'; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "-5") options.version = 5;
    else if (flag == "-6") options.version = 6;
    else if (flag == "-z") options.encoding = saf_writer::Encoding::kZlib;
    else if (flag == "-l") options.encoding = saf_writer::Encoding::kLzss;
    else if (flag == "-s") options.scramble = true;
    else return Usage();
  }
  if (argc - i != 2) return Usage();
  std::string error;
  // The folder is read in full before the archive is written. An OUT.saf inside DIR is therefore
  // not packed on the first run, but one left by an earlier run is packed like any other file.
  const auto members = saf_writer::CollectFolder(platform::Utf8ToUtf16(argv[i + 1]), &error);
  if (!members || !saf_writer::WriteArchive(platform::Utf8ToUtf16(argv[i]), *members, options, &error))
    return Error(error);
  return 0;
}

// A folder is read as a folder archive, anything else as a SAF archive file.
ComPtr<IArchive> OpenAnyArchive(const char* path) {
  const std::u16string name = platform::Utf8ToUtf16(path);
  return ComPtr<IArchive>(platform::IsDirectory(name) ? OpenDirArchive(name) : OpenSafArchive(name));
}

int List(const char* path) {
  const ComPtr<IArchive> archive = OpenAnyArchive(path);
  if (!archive) return Error(std::string("cannot open the archive \"") + path + "\"");
  for (const ArchiveFileEntry& entry : archive->EnumFiles()) {
    // A member that cannot be opened gets "-" in the last column and does not stop the listing.
    const ComPtr<ICompressedFile> file(archive->OpenCompressed(entry.path));
    const std::string line = platform::Utf16ToUtf8(entry.path) + "\t" + std::to_string(entry.size) + "\t" +
                             (file ? std::to_string(file->GetSize()) : std::string("-")) + "\n";
    if (!WriteAll(STDOUT_FILENO, reinterpret_cast<const uint8_t*>(line.data()), line.size()))
      return Error("cannot write the listing");
  }
  return 0;
}

int Cat(const char* path, const char* member) {
  const ComPtr<IArchive> archive = OpenAnyArchive(path);
  if (!archive) return Error(std::string("cannot open the archive \"") + path + "\"");
  const std::u16string name = platform::Utf8ToUtf16(member);
  // Opened separately from the load below, to tell a missing member from an unreadable one and to
  // learn the size to expect.
  const ComPtr<ICompressedFile> file(archive->OpenCompressed(name));
  if (!file) return Error(std::string("no member \"") + member + "\" in \"" + path + "\"");
  uint32_t size = 0;
  const std::unique_ptr<uint8_t[]> bytes(LoadArchiveFile(archive.get(), name, &size));
  if (!bytes) return Error(std::string("cannot read the member \"") + member + "\"");
  // Checked before any output, so a member of the wrong size writes nothing to standard output.
  if (size != file->GetSize()) return Error(std::string("the member \"") + member + "\" is damaged");
  if (!WriteAll(STDOUT_FILENO, bytes.get(), size)) return Error("cannot write the member");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  // Pack counts its own arguments because its flags vary; the other commands need an exact number,
  // and a mismatch falls through to the usage text.
  if (command == "pack") return Pack(argc - 2, argv + 2);
  if (command == "list" && argc == 3) return List(argv[2]);
  if (command == "cat" && argc == 4) return Cat(argv[2], argv[3]);
  return Usage();
}
