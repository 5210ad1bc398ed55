#pragma once
// The byte source of a stream: a file on disk or a member of an archive. Reference counted;
// answers no interface.
#include <cstdint>
#include <string_view>

#include "lib/combase/unknown.h"

class IArchive;

class IStreamReader : public IUnknown {
 public:
  static constexpr IID kIid = {0x6B0A5101, 0x5AF0, 0x4E21, {0x9C, 0x11, 0x3D, 0x52, 0x00, 0xA1, 0x7E, 0x51}};

  // Closes what was open first; false when the name cannot be opened.
  virtual bool Open(std::u16string_view name) = 0;
  virtual int32_t Close() = 0;
  // The bytes read, 0 at the end or on failure.
  virtual uint32_t Read(void* buffer, uint32_t count) = 0;
  // origin 0 from the start, 1 from the position, 2 from the end; the new position, or -1.
  virtual int64_t Seek(int64_t offset, uint32_t origin) = 0;
  // The position, or -1.
  virtual int64_t Tell() = 0;
  virtual uint64_t GetSize() = 0;
};

// New readers with one reference, closed.
IStreamReader* CreateStreamFileReader();
// Holds a reference to the archive while it lives; NULL without an archive.
IStreamReader* CreateStreamArchiveReader(IArchive* archive);
