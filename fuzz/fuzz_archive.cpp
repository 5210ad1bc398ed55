// Opens the input as a SAF archive and reads every member every way the engine can.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "archive/archive.h"
#include "fuzz_file.h"
#include "lib/combase/com_ptr.h"

namespace {

void ReadEverything(IArchive* archive, int depth) {
  for (const char16_t* path : {u"a", u"a/b", u"/a", u"\\", u""}) archive->Exists(path);
  for (const ArchiveFileEntry& entry : archive->EnumFiles()) {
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
  if (!file.Write(data, size)) return 0;
  const ComPtr<IArchive> archive(OpenSafArchive(file.Path()));
  if (archive) ReadEverything(archive.get(), 0);
  return 0;
}
