// Opens the input as a SAF archive and reads every member every way the engine can. What the
// archive code writes to the debugger output (a line for every archive of an unknown version)
// is captured and dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "archive/archive.h"
#include "archive/saf_format.h"
#include "fuzz_file.h"
#include "lib/combase/com_ptr.h"
#include "platform/debug_output.h"

namespace {

// A decoder reads the member's stored bytes, and a decoded size no encoder could reach from them
// is refused before anything is allocated for it.
void CheckDecoder(IArchive* archive, std::u16string_view path) {
  const bool compressed = archive->IsCompressed(path);
  const ComPtr<ICompressedFile> decoder(archive->OpenCompressed(path));
  const ComPtr<IArchiveFile> stored(archive->OpenFile(path));
  if (!decoder) return;
  if (!stored || decoder->GetStoredSize() != stored->GetSize() ||
      (compressed ? decoder->GetSize() > stored->GetSize() * saf::kMaxExpansion
                  : decoder->GetSize() != stored->GetSize()))
    __builtin_trap();
}

void ReadEverything(IArchive* archive, int depth) {
  for (const char16_t* path : {u"a", u"a/b", u"/a", u"\\", u""}) archive->Exists(path);
  for (const ArchiveFileEntry& entry : archive->EnumFiles()) {
    CheckDecoder(archive, entry.path);
    uint32_t size = 0;
    std::unique_ptr<uint8_t[]> bytes(LoadArchiveFile(archive, entry.path, &size));
    std::unique_ptr<char[]> text(LoadArchiveText(archive, entry.path, &size));
    const ComPtr<IMappingFile> mapping(archive->OpenMapping(entry.path));
    if (mapping) {
      const auto* view = static_cast<const volatile uint8_t*>(mapping->MapView(0, 0));
      if (view && mapping->GetSize() > 0) (void)view[mapping->GetSize() - 1];
    }
    if (depth < 2) {
      const ComPtr<IArchive> nested(archive->OpenArchive(entry.path));
      if (nested) ReadEverything(nested.get(), depth + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::InputFile file("input.saf");
  static platform::DebugOutputCapture* const quiet = new platform::DebugOutputCapture;
  quiet->Clear();
  if (!file.Write(data, size)) return 0;
  const ComPtr<IArchive> archive(OpenSafArchive(file.Path()));
  if (archive) ReadEverything(archive.get(), 0);
  return 0;
}
