#pragma once
// A rectangle of pixels inside a block padded on every side with canary bytes, walked top-down
// (positive pitch) or bottom-up (negative pitch), so a test sees every byte a routine writes.
#include <cstdint>
#include <cstring>
#include <vector>

template <class Pixel>
class PaddedGrid {
 public:
  static constexpr int kPad = 3;  // pixels left and right, rows above and below
  static constexpr uint8_t kCanary = 0xA5;

  PaddedGrid(int width, int height, bool bottomUp)
      : width_(width), height_(height), bottomUp_(bottomUp),
        stride_((width + 2 * kPad) * static_cast<int>(sizeof(Pixel))),
        bytes_(static_cast<size_t>(stride_) * (height + 2 * kPad), kCanary) {}

  Pixel Get(int x, int y) const {
    Pixel p;
    std::memcpy(&p, Address(x, y), sizeof p);
    return p;
  }
  void Set(int x, int y, Pixel p) { std::memcpy(Address(x, y), &p, sizeof p); }
  uint8_t* First() { return Address(0, 0); }
  int32_t Pitch() const { return bottomUp_ ? -stride_ : stride_; }

  bool CanariesIntact() const {
    for (int row = 0; row < height_ + 2 * kPad; ++row)
      for (int col = 0; col < stride_; ++col) {
        const bool inside = row >= kPad && row < kPad + height_ && col >= kPad * static_cast<int>(sizeof(Pixel)) &&
                            col < (kPad + width_) * static_cast<int>(sizeof(Pixel));
        if (!inside && bytes_[static_cast<size_t>(row) * stride_ + col] != kCanary) return false;
      }
    return true;
  }

 private:
  uint8_t* Address(int x, int y) const {
    const int row = kPad + (bottomUp_ ? height_ - 1 - y : y);
    return const_cast<uint8_t*>(bytes_.data()) + static_cast<size_t>(row) * stride_ +
           (kPad + x) * sizeof(Pixel);
  }

  int width_;
  int height_;
  bool bottomUp_;
  int stride_;
  std::vector<uint8_t> bytes_;
};
