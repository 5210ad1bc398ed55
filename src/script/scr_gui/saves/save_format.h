#pragma once
// The byte layout of the game's save files: a slot file (header, thumbnail, scene records, backlog
// and variables) and "save00.dat" (last slot, hero names, read-page bits, scene and picture
// names). Integers are little-endian; texts are code page 932, each ended by a NUL.
#include <cstddef>
#include <cstdint>

// Slot files.
constexpr size_t kSlotCommentOffset = 4;
constexpr size_t kSlotCommentField = 36;
constexpr size_t kSlotCommentMaxBytes = 32;
constexpr size_t kSlotTimeOffset = 40;  // the eight u16 of a SYSTEMTIME
constexpr size_t kSlotPageOffset = 56;
constexpr size_t kSlotHeaderBytes = 56;  // reserved word, comment, time
constexpr size_t kThumbnailOffset = 60;  // a BITMAPINFOHEADER, then the pixel area
constexpr size_t kThumbnailInfoBytes = 40;
constexpr int32_t kThumbnailWidth = 140;
constexpr int32_t kThumbnailHeight = 105;
constexpr size_t kThumbnailPixelBytes = size_t{kThumbnailWidth} * kThumbnailHeight * 4;  // bottom row first
constexpr size_t kThumbnailAreaBytes = 65536;  // the pixels, then zero bytes
constexpr size_t kThumbnailBytes = kThumbnailInfoBytes + kThumbnailAreaBytes;
constexpr size_t kSlotBlockBytes = kThumbnailOffset + kThumbnailBytes;
constexpr size_t kStateRecordsOffset = kSlotBlockBytes;
constexpr size_t kStateRecordBytes = 32;
constexpr size_t kStateRecordCount = 5;  // background, CHL, music, effect 1, effect 2
constexpr size_t kStateNameMaxBytes = 30;
// Then the backlog texts and the variables (name, i32 value), each list ended by an empty text.
constexpr size_t kBacklogOffset = kStateRecordsOffset + kStateRecordBytes * kStateRecordCount;
constexpr size_t kSlotTextMaxBytes = 127;  // backlog texts and variable names kept on reading
static_assert(kSlotBlockBytes == 65636 && kBacklogOffset == 65796 && kThumbnailPixelBytes <= kThumbnailAreaBytes);

// "save00.dat".
constexpr size_t kSystemLastSlotOffset = 0;
constexpr size_t kSystemFamilyNameOffset = 4;  // 64 UTF-16 units
constexpr size_t kSystemGivenNameOffset = 132;
constexpr size_t kSystemReadBitsOffset = 260;
constexpr size_t kSystemBlockBytes = 2308;
// Then the recorded scene names and the seen-picture names, each list ended by an empty name.
constexpr size_t kSystemNameMaxBytes = 31;

// No save file of the game comes near this; a larger one is not read.
constexpr size_t kSaveFileMaxBytes = size_t{16} << 20;
