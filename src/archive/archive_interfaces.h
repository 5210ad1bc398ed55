#pragma once
// The reference-counted interfaces through which all game data is read. Every object an operation
// returns carries one reference that the caller owns. A member file holds a reference to its
// archive, and a decoder or mapping one to its member file, so an archive lives as long as
// anything opened from it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/combase/unknown.h"
#include "lib/file_util.h"
#include "platform/file.h"
#include "platform/mapping.h"

class IArchiveFile;
class ICompressedFile;
class IMappingFile;

// One file record of an archive, as EnumFiles lists it.
struct ArchiveFileEntry {
  static constexpr size_t kMaxPathLength = 259;

  std::u16string path;  // components joined with "/", at most kMaxPathLength characters
  uint64_t size = 0;    // stored size
  uint64_t offset = 0;  // data position inside the archive, without the base of a nested archive
};

// An archive of members named by relative paths, "/" or "\" between components, matched without
// regard to ASCII case.
class IArchive : public IUnknown {
 public:
  static constexpr IID kIid = {0x6B0A1C01, 0x5AF0, 0x4E21, {0x9C, 0x11, 0x3D, 0x52, 0x00, 0xA1, 0x7E, 0x01}};

  // True when the path names a file or a directory.
  virtual bool Exists(std::u16string_view path) = 0;
  // The member's stored bytes, or NULL.
  virtual IArchiveFile* OpenFile(std::u16string_view path) = 0;
  virtual IMappingFile* OpenMapping(std::u16string_view path) = 0;
  // An archive stored as a member, or NULL.
  virtual IArchive* OpenArchive(std::u16string_view path) = 0;
  // Every file, depth first, in directory order.
  virtual std::vector<ArchiveFileEntry> EnumFiles() = 0;
  // The archive itself with one reference added.
  virtual IArchive* GetSelf() = 0;
  // True when the member is stored encoded (its decoded size is recorded).
  virtual bool IsCompressed(std::u16string_view path) = 0;
  // A decoder that delivers the member's decoded bytes, or NULL.
  virtual ICompressedFile* OpenCompressed(std::u16string_view path) = 0;
};

// The stored bytes of one member, with a file handle and position of its own, so that another
// thread can read another member file at the same time.
class IArchiveFile : public IUnknown {
 public:
  static constexpr IID kIid = {0x6B0A1C02, 0x5AF0, 0x4E21, {0x9C, 0x11, 0x3D, 0x52, 0x00, 0xA1, 0x7E, 0x02}};

  virtual uint64_t GetSize() = 0;
  // origin FILE_BEGIN, FILE_CURRENT or FILE_END; the target must lie from 0 to the size inclusive.
  // The new position from the member's start, or -1 with the position unchanged.
  virtual int64_t Seek(int64_t offset, uint32_t origin) = 0;
  // The position from the member's start, or -1.
  virtual int64_t Tell() = 0;
  // Reads up to count bytes, never past the member's end; the bytes read (0 at the end or on failure).
  virtual uint64_t Read(void* buffer, uint64_t count) = 0;
  // A new member file over the same member at the same position, or NULL.
  virtual IArchiveFile* Clone() = 0;
  virtual platform::FileHandle GetHandle() = 0;
  // The absolute position in the underlying file.
  virtual uint64_t GetRawPosition() = 0;
  // A read-only mapping of the whole underlying file, closed with platform::CloseFileMapping.
  virtual platform::MappingHandle CreateMapping() = 0;
  // Maps size bytes of the underlying file from offset (a multiple of the allocation granularity).
  virtual const void* MapView(platform::MappingHandle mapping, uint64_t offset, size_t size) = 0;
  virtual bool UnmapView(const void* address) = 0;
};

// The decoded contents of one member (stored, zlib or LZSS).
class ICompressedFile : public IUnknown {
 public:
  static constexpr IID kIid = {0x6B0A1C03, 0x5AF0, 0x4E21, {0x9C, 0x11, 0x3D, 0x52, 0x00, 0xA1, 0x7E, 0x03}};

  // The decoded size: the room ReadAll needs.
  virtual uint64_t GetSize() = 0;
  virtual uint64_t GetStoredSize() = 0;
  // Decodes the whole member into destination, never more than GetSize bytes; returns the bytes
  // really delivered (0 when the stored data is broken).
  virtual uint64_t ReadAll(void* destination) = 0;
};

// A read-only memory view of one member; at most one view at a time.
class IMappingFile : public IUnknown {
 public:
  static constexpr IID kIid = {0x6B0A1C04, 0x5AF0, 0x4E21, {0x9C, 0x11, 0x3D, 0x52, 0x00, 0xA1, 0x7E, 0x04}};

  virtual uint64_t GetSize() = 0;
  // The address of the member's byte at offset, size bytes mapped (0 = to the member's end); valid
  // until the next MapView or the mapping's end. NULL when the range is not inside the member.
  virtual const void* MapView(uint64_t offset, uint32_t size) = 0;
  virtual IMappingFile* Clone() = 0;
};
