#pragma once
// The byte string that tests and fixtures build files, chunks and pixel rows in.
#include <cstdint>
#include <vector>

namespace testing_support {

using Bytes = std::vector<uint8_t>;

}  // namespace testing_support
