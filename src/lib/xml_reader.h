#pragma once
// Character sources of the XML reader.
#include <cstddef>
#include <cstdint>

namespace XML {

class IReader {
 public:
  virtual ~IReader() = default;
  // The next UTF-16 code unit, or 0 at the end of the data.
  virtual char16_t ReadChar() = 0;
};

}  // namespace XML

// Code page 932 bytes, read one character at a time and never past the end of the block.
class CMemoryReaderSJIS : public XML::IReader {
 public:
  CMemoryReaderSJIS(const void* bytes, size_t size) : next_(static_cast<const uint8_t*>(bytes)), left_(size) {}

  // A lead byte and the byte after it are read together (a lead byte at the very end alone) and
  // give the first unit of their conversion; any other byte is one character.
  char16_t ReadChar() override;

 private:
  const uint8_t* next_;
  size_t left_;
};
