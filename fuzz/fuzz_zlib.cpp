// The zlib member decoder. The input's first three bytes give the decoded size (up to 512 KiB) and
// the fourth how the member is made from the rest: 0 takes the rest as it stands; any other value
// has the harness compress the rest behind a run of zeros (bits 2-4, 36 KiB each, so that members
// pass the decoder's input chunk) at a level (bits 0-1), then damage it or not (bits 5-6). An
// undamaged member must decode to what was compressed, cut at the decoded size.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "archive/archive.h"
#include "archive/decoded_file.h"
#include "fuzz_file.h"
#include "lib/combase/com_ptr.h"

namespace {

constexpr size_t kHeaderBytes = 4;
constexpr uint32_t kMaxDecodedSize = 0x7FFFF;
constexpr size_t kZeroRunUnit = 36 * 1024;
constexpr int kLevels[] = {0, 1, 6, 9};

enum class Damage { kNone, kNoChecksum, kCutInHalf, kBitFlipped };

struct Member {
  std::vector<uint8_t> stored;
  std::vector<uint8_t> content;  // what an undamaged member decodes to
  Damage damage = Damage::kNone;
  bool made = false;
};

Member MakeMember(uint8_t how, const uint8_t* rest, size_t size) {
  Member member;
  if (how == 0) {
    member.stored.assign(rest, rest + size);
    return member;
  }
  member.made = true;
  member.damage = static_cast<Damage>((how >> 5) & 3);
  member.content.assign(((how >> 2) & 7) * kZeroRunUnit, 0);
  member.content.insert(member.content.end(), rest, rest + size);
  uLongf storedSize = compressBound(member.content.size());
  member.stored.resize(storedSize);
  if (compress2(member.stored.data(), &storedSize, member.content.data(), member.content.size(), kLevels[how & 3]) !=
      Z_OK)
    __builtin_trap();
  member.stored.resize(storedSize);
  switch (member.damage) {
    case Damage::kNone: break;
    case Damage::kNoChecksum: member.stored.resize(storedSize - 4); break;
    case Damage::kCutInHalf: member.stored.resize(storedSize / 2); break;
    case Damage::kBitFlipped: member.stored[storedSize / 2] ^= 0x10; break;
  }
  return member;
}

// The bytes an intact stream, or one without its checksum, must deliver; -1 when anything goes.
int64_t ExpectedBytes(const Member& member, uint64_t decodedSize) {
  const uint64_t content = member.content.size();
  if (!member.made) return -1;
  if (member.damage == Damage::kNone) return static_cast<int64_t>(std::min(decodedSize, content));
  if (member.damage == Damage::kNoChecksum) return decodedSize <= content ? static_cast<int64_t>(decodedSize) : 0;
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::InputFile file("member");
  static IArchive* const folder = OpenDirArchive(file.Folder());
  if (size < kHeaderBytes || !folder) return 0;
  const uint64_t decodedSize = (data[0] | data[1] << 8 | data[2] << 16) & kMaxDecodedSize;
  const Member member = MakeMember(data[3], data + kHeaderBytes, size - kHeaderBytes);
  if (!file.Write(member.stored.data(), member.stored.size())) return 0;
  const ComPtr<IArchiveFile> stored(folder->OpenFile(u"member"));
  if (!stored) return 0;
  const ComPtr<ICompressedFile> decoder(new CZipFile(stored.get(), decodedSize));
  std::vector<uint8_t> output(decodedSize);
  const uint64_t delivered = decoder->ReadAll(output.data());
  if (delivered > decodedSize) __builtin_trap();
  const int64_t expected = ExpectedBytes(member, decodedSize);
  if (expected >= 0 && (delivered != static_cast<uint64_t>(expected) ||
                        !std::equal(output.begin(), output.begin() + expected, member.content.begin())))
    __builtin_trap();
  return 0;
}
