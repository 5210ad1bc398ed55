// The LZSS decoder over any stream, with an output room taken from the input's first two bytes.
// A smaller room must give a prefix of the same output, whichever path each decode takes.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <vector>

#include "archive/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t capacity = data[0] | data[1] << 8;
  std::vector<uint8_t> output(capacity);
  const size_t written = LzssDecode(output.data(), output.size(), data + 2, size - 2);
  std::vector<uint8_t> shorter(capacity / 2);
  const size_t prefix = LzssDecode(shorter.data(), shorter.size(), data + 2, size - 2);
  if (written > capacity || prefix != std::min(written, shorter.size()) ||
      !std::equal(shorter.begin(), shorter.begin() + static_cast<ptrdiff_t>(prefix), output.begin()))
    __builtin_trap();
  return 0;
}
