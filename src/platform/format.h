#pragma once
// The one bounded formatter over UTF-16, with the Windows meanings of the wide printf family:
// %s and %ls take wide text, %hs and %S narrow text in code page 932, %c a wide character,
// %hc a narrow one; %d %i %u %x %X %o %p with flags (- + blank # 0), width, precision and '*'.
// h, l, ll and I64 size prefixes; without ll or I64 an integer is taken as 32 bits.
// Arguments are carried with their types, so a mismatch never reads the wrong bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class FormatArg {
 public:
  enum class Kind { kSigned, kUnsigned, kPointer, kWide, kNarrow };

  FormatArg(char16_t c) : kind_(Kind::kUnsigned), unsigned_(c) {}
  FormatArg(const char16_t* text) : kind_(Kind::kWide), wide_(text), length_(npos) {}
  FormatArg(char16_t* text) : FormatArg(static_cast<const char16_t*>(text)) {}
  FormatArg(std::u16string_view text) : kind_(Kind::kWide), wide_(text.data()), length_(text.size()) {}
  FormatArg(const std::u16string& text) : FormatArg(std::u16string_view(text)) {}
  FormatArg(const char* text) : kind_(Kind::kNarrow), narrow_(text), length_(npos) {}
  FormatArg(char* text) : FormatArg(static_cast<const char*>(text)) {}
  FormatArg(std::string_view text) : kind_(Kind::kNarrow), narrow_(text.data()), length_(text.size()) {}
  FormatArg(const std::string& text) : FormatArg(std::string_view(text)) {}
  FormatArg(std::nullptr_t) : kind_(Kind::kPointer), unsigned_(0) {}
  template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>)
  FormatArg(T value) {
    if constexpr (std::is_signed_v<T> || std::is_enum_v<T>) {
      kind_ = Kind::kSigned;
      signed_ = static_cast<int64_t>(value);
    } else {
      kind_ = Kind::kUnsigned;
      unsigned_ = static_cast<uint64_t>(value);
    }
  }
  template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char> && !std::is_same_v<std::remove_cv_t<T>, char16_t>)
  FormatArg(T* pointer) : kind_(Kind::kPointer), unsigned_(reinterpret_cast<uintptr_t>(pointer)) {}

  Kind kind() const { return kind_; }
  // The value as an integer; text arguments give their address.
  uint64_t Bits() const;
  // Appends the text of a string argument (nothing for a number). The argument's own type tells
  // wide from narrow, so %s and %hs both print either correctly.
  void AppendText(std::u16string& out, size_t precision) const;

 private:
  static constexpr size_t npos = static_cast<size_t>(-1);
  Kind kind_;
  union {
    int64_t signed_;
    uint64_t unsigned_;
    const char16_t* wide_;
    const char* narrow_;
  };
  size_t length_ = npos;
};

// Formats into out[capacity], truncating (never inside a surrogate pair) and always terminating
// when capacity > 0. Returns the units written before the terminator.
size_t FormatInto(char16_t* out, size_t capacity, std::u16string_view format, std::span<const FormatArg> args);
std::u16string FormatToString(std::u16string_view format, std::span<const FormatArg> args);

template <class... Args>
size_t FormatBounded(char16_t* out, size_t capacity, std::u16string_view format, const Args&... args) {
  const FormatArg list[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg(0)};
  return FormatInto(out, capacity, format, std::span<const FormatArg>(list, sizeof...(Args)));
}

template <class... Args>
std::u16string Format(std::u16string_view format, const Args&... args) {
  const FormatArg list[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg(0)};
  return FormatToString(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace platform
