/*
 * Serves a byte vector through the stream reader interface, keeping one position that reads and
 * seeks share. With seekable false it stands in for a source that can be read forward but not
 * positioned.
 */
#pragma once
// A stream reader over bytes in memory, which can be told to refuse every seek.
#include <algorithm>
#include <cstring>
#include <vector>

#include "sound/stream/no_interface_impl.h"
#include "sound/stream/stream_reader.h"

namespace sound_test {

class MemoryReader final : public CNoInterfaceImpl<IStreamReader> {
 public:
  MemoryReader(std::vector<uint8_t> bytes, bool seekable) : bytes_(std::move(bytes)), seekable_(seekable) {}

  bool Open(std::u16string_view) override {
    position_ = 0;
    return true;
  }
  int32_t Close() override { return 1; }
  uint32_t Read(void* buffer, uint32_t count) override {
    // The position never passes the size, so the subtraction can't wrap. At the end n is 0 and the
    // read returns 0.
    const size_t n = std::min<size_t>(count, bytes_.size() - position_);
    if (n) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return static_cast<uint32_t>(n);
  }
  int64_t Seek(int64_t offset, uint32_t origin) override {
    if (!seekable_) return -1;
    // Origins 0 and 1 count from the start and the current position, and other values from the
    // end.
    const int64_t base = origin == 0 ? 0 : origin == 1 ? static_cast<int64_t>(position_) : GetSize();
    // A target outside 0 to size is refused with the position unchanged. The end itself is
    // allowed.
    if (base + offset < 0 || base + offset > static_cast<int64_t>(bytes_.size())) return -1;
    position_ = static_cast<size_t>(base + offset);
    return static_cast<int64_t>(position_);
  }
  int64_t Tell() override { return seekable_ ? static_cast<int64_t>(position_) : -1; }
  uint64_t GetSize() override { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
  bool seekable_;
  size_t position_ = 0;
};

}  // namespace sound_test
