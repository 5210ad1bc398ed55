// The zlib member decoder over any stream, with a decoded size taken from the input's first
// two bytes; the rest is the stored member.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "archive/archive.h"
#include "archive/decoded_file.h"
#include "fuzz_file.h"
#include "lib/combase/com_ptr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::InputFile file("member");
  static IArchive* const folder = OpenDirArchive(file.Folder());
  if (size < 2 || !folder || !file.Write(data + 2, size - 2)) return 0;
  const uint64_t decodedSize = data[0] | data[1] << 8;
  const ComPtr<IArchiveFile> member(folder->OpenFile(u"member"));
  if (!member) return 0;
  const ComPtr<ICompressedFile> decoder(new CZipFile(member.get(), decodedSize));
  std::vector<uint8_t> output(decodedSize);
  if (decoder->ReadAll(output.data()) > decodedSize) __builtin_trap();
  return 0;
}
