/*
 * Reads single parts of a slot file without loading it whole, and replaces its comment.
 * ReadSlotHeader and ReadSlotThumbnail share one helper at different offsets, and the two decoding
 * functions expect a buffer filled by ReadSlotHeader. A new comment means reading the file,
 * changing one field and writing everything back.
 */
#include "script/scr_gui/saves/slot_header.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "lib/byte_order.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/saves/save_paths.h"

namespace {

// Zeroes the size bytes at out and reads into them what the slot's file has from offset on.
int32_t ReadSlotBytes(int32_t slot, size_t offset, uint8_t* out, size_t size) {
  // A file shorter than asked for leaves zeros behind its data: of a 40-byte file's 56-byte
  // header, the last 16 bytes are zero.
  std::fill_n(out, size, uint8_t{0});
  if (!IsSlotNumber(slot)) return 0;
  const platform::FileHandle file = platform::OpenFileForRead(SaveSlotPath(slot));
  if (file == platform::kNoFile) return 0;
  const int64_t read = platform::ReadFileAt(file, out, size, static_cast<int64_t>(offset));
  platform::CloseFile(file);
  // A failed read leaves nothing half there.
  if (read < 0) std::fill_n(out, size, uint8_t{0});
  // Means that the file opened, even if the read failed or came up short. The content has to tell:
  // a zeroed thumbnail fails the preview's header test.
  return 1;
}

}  // namespace

std::string_view SlotHeaderComment(const uint8_t* header) {
  const char* field = reinterpret_cast<const char*>(header + kSlotCommentOffset);
  return std::string_view(field, ::strnlen(field, kSlotCommentField));
}

platform::SYSTEMTIME SlotHeaderTime(const uint8_t* header) {
  const uint8_t* p = header + kSlotTimeOffset;
  return platform::SYSTEMTIME{LoadU16(p),      LoadU16(p + 2),  LoadU16(p + 4),  LoadU16(p + 6),
                              LoadU16(p + 8),  LoadU16(p + 10), LoadU16(p + 12), LoadU16(p + 14)};
}

int32_t ReadSlotHeader(int32_t slot, uint8_t header[kSlotHeaderBytes]) {
  return ReadSlotBytes(slot, 0, header, kSlotHeaderBytes);
}

int32_t ReadSlotThumbnail(int32_t slot, uint8_t thumbnail[kThumbnailBytes]) {
  return ReadSlotBytes(slot, kThumbnailOffset, thumbnail, kThumbnailBytes);
}

bool SetSlotComment(int32_t slot, std::string_view comment) {
  if (!IsSlotNumber(slot)) return false;
  const std::u16string path = SaveSlotPath(slot);
  std::optional<std::vector<uint8_t>> file = platform::ReadFileBytesUpTo(path, kSaveFileMaxBytes);
  // A file too short for its header is no slot to comment on.
  if (!file || file->size() < kSlotHeaderBytes) return false;
  uint8_t* field = file->data() + kSlotCommentOffset;
  // Without this, "xy" stored over "hello" would read back as "xyllo".
  std::fill_n(field, kSlotCommentField, uint8_t{0});
  const std::string_view text = comment.substr(0, comment.find('\0'));
  std::copy_n(text.data(), platform::Cp932CutLength(text, kSlotCommentMaxBytes), field);
  // The time field is written back as it was, so editing a comment does not change the slot's
  // date.
  return platform::WriteFileBytes(path, file->data(), file->size(), platform::FileFlush::kToDisk);
}
