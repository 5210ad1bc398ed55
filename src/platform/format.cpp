#include "platform/format.h"

#include <algorithm>
#include <cstring>

#include "platform/cp932.h"

namespace platform {

uint64_t FormatArg::Bits() const {
  switch (kind_) {
    case Kind::kSigned: return static_cast<uint64_t>(signed_);
    case Kind::kWide: return reinterpret_cast<uintptr_t>(wide_);
    case Kind::kNarrow: return reinterpret_cast<uintptr_t>(narrow_);
    default: return unsigned_;
  }
}

void FormatArg::AppendText(std::u16string& out, size_t precision) const {
  // Only a NULL pointer is "(null)": an empty view may have no data pointer at all.
  if ((kind_ == Kind::kWide || kind_ == Kind::kNarrow) && length_ == npos) {
    const bool isNull = kind_ == Kind::kWide ? wide_ == nullptr : narrow_ == nullptr;
    if (isNull) {
      out.append(std::u16string_view(u"(null)").substr(0, precision));
      return;
    }
  }
  if (kind_ == Kind::kWide) {
    size_t n = 0;
    const size_t limit = std::min(precision, length_);
    while (n < limit && (length_ != npos || wide_[n] != 0)) ++n;
    out.append(wide_, n);
  } else if (kind_ == Kind::kNarrow) {
    // Precision counts narrow bytes, as the narrow printf family does: no byte past it is read (a
    // fixed field need not hold a NUL), and a character whose trail byte lies past it is left out.
    size_t n = 0;
    const size_t limit = std::min(precision, length_);
    while (n < limit && (length_ != npos || narrow_[n] != 0)) ++n;
    size_t cut = 0;
    while (cut < n) {
      const bool lead = IsCp932LeadByte(static_cast<uint8_t>(narrow_[cut]));
      if (lead && cut + 1 == n && n == precision) break;
      cut += lead && cut + 1 < n ? 2 : 1;
    }
    out.append(Cp932ToUtf16(std::string_view(narrow_, cut)));
  }
}

namespace {

struct Spec {
  bool left = false, plus = false, blank = false, alternate = false, zero = false;
  int width = 0;
  int precision = -1;
  enum class Size { kDefault, kShort, kLong, kLongLong } size = Size::kDefault;
};

class Writer {
 public:
  explicit Writer(std::u16string& out) : out_(out) {}
  void Pad(size_t contentLength, const Spec& spec, char16_t fill = u' ') {
    for (size_t n = contentLength; n < static_cast<size_t>(spec.width); ++n) out_.push_back(fill);
  }
  void Field(std::u16string_view content, const Spec& spec) {
    if (!spec.left) Pad(content.size(), spec);
    out_.append(content);
    if (spec.left) Pad(content.size(), spec);
  }
  std::u16string& out_;
};

std::u16string Digits(uint64_t value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::u16string text;
  do {
    text.insert(text.begin(), static_cast<char16_t>(digits[value % base]));
    value /= base;
  } while (value != 0);
  return text;
}

void FormatInteger(Writer& w, const Spec& spec, char16_t conversion, const FormatArg& arg) {
  uint64_t bits = arg.Bits();
  const bool isSigned = conversion == u'd' || conversion == u'i';
  bool negative = false;
  uint64_t magnitude;
  if (isSigned) {
    int64_t value;
    switch (spec.size) {
      case Spec::Size::kShort: value = static_cast<int16_t>(bits); break;
      case Spec::Size::kLongLong: value = static_cast<int64_t>(bits); break;
      default: value = static_cast<int32_t>(bits); break;
    }
    negative = value < 0;
    magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  } else {
    switch (spec.size) {
      case Spec::Size::kShort: magnitude = static_cast<uint16_t>(bits); break;
      case Spec::Size::kLongLong: magnitude = bits; break;
      default: magnitude = static_cast<uint32_t>(bits); break;
    }
  }
  const unsigned base = conversion == u'x' || conversion == u'X' ? 16 : conversion == u'o' ? 8 : 10;
  std::u16string digits = spec.precision == 0 && magnitude == 0 ? u"" : Digits(magnitude, base, conversion == u'X');
  if (spec.precision > 0 && digits.size() < static_cast<size_t>(spec.precision))
    digits.insert(0, spec.precision - digits.size(), u'0');
  std::u16string prefix;
  if (negative) prefix = u"-";
  else if (isSigned && spec.plus) prefix = u"+";
  else if (isSigned && spec.blank) prefix = u" ";
  if (spec.alternate && magnitude != 0) {
    if (base == 16) prefix += conversion == u'X' ? u"0X" : u"0x";
    else if (base == 8 && digits.front() != u'0') digits.insert(0, 1, u'0');
  }
  const size_t length = prefix.size() + digits.size();
  if (spec.zero && !spec.left && spec.precision < 0) {
    w.out_.append(prefix);
    w.Pad(length, spec, u'0');
    w.out_.append(digits);
  } else {
    w.Field(prefix + digits, spec);
  }
}

}  // namespace

std::u16string FormatToString(std::u16string_view format, std::span<const FormatArg> args) {
  std::u16string out;
  Writer w(out);
  size_t next = 0;
  auto take = [&]() -> const FormatArg* { return next < args.size() ? &args[next++] : nullptr; };
  auto takeInt = [&]() -> int {
    const FormatArg* a = take();
    return a ? static_cast<int>(static_cast<int32_t>(a->Bits())) : 0;
  };

  for (size_t i = 0; i < format.size(); ++i) {
    const char16_t c = format[i];
    if (c != u'%') {
      out.push_back(c);
      continue;
    }
    if (++i >= format.size()) break;
    Spec spec;
    for (; i < format.size(); ++i) {
      const char16_t f = format[i];
      if (f == u'-') spec.left = true;
      else if (f == u'+') spec.plus = true;
      else if (f == u' ') spec.blank = true;
      else if (f == u'#') spec.alternate = true;
      else if (f == u'0') spec.zero = true;
      else break;
    }
    if (i < format.size() && format[i] == u'*') {
      const int64_t width = takeInt();
      spec.left = spec.left || width < 0;
      spec.width = static_cast<int>(std::min<int64_t>(width < 0 ? -width : width, 100000));
      ++i;
    } else {
      for (; i < format.size() && format[i] >= u'0' && format[i] <= u'9'; ++i)
        spec.width = std::min(spec.width * 10 + (format[i] - u'0'), 100000);
    }
    if (i < format.size() && format[i] == u'.') {
      ++i;
      spec.precision = 0;
      if (i < format.size() && format[i] == u'*') {
        spec.precision = takeInt();
        ++i;
      } else {
        for (; i < format.size() && format[i] >= u'0' && format[i] <= u'9'; ++i)
          spec.precision = std::min(spec.precision * 10 + (format[i] - u'0'), 100000);
      }
    }
    bool narrowText = false, wideText = false;
    for (; i < format.size(); ++i) {
      const char16_t s = format[i];
      if (s == u'h') {
        spec.size = Spec::Size::kShort;
        narrowText = true;
      } else if (s == u'l') {
        spec.size = spec.size == Spec::Size::kLong ? Spec::Size::kLongLong : Spec::Size::kLong;
        wideText = true;
      } else if (s == u'I' && format.substr(i, 3) == u"I64") {
        spec.size = Spec::Size::kLongLong;
        i += 2;
      } else if (s == u'I' && format.substr(i, 3) == u"I32") {
        spec.size = Spec::Size::kDefault;
        i += 2;
      } else {
        break;
      }
    }
    if (i >= format.size()) break;
    const char16_t conversion = format[i];
    switch (conversion) {
      case u'%': out.push_back(u'%'); break;
      case u'd': case u'i': case u'u': case u'x': case u'X': case u'o': {
        const FormatArg* a = take();
        FormatInteger(w, spec, conversion, a ? *a : FormatArg(0));
        break;
      }
      case u'p': {
        const FormatArg* a = take();
        std::u16string digits = Digits(a ? a->Bits() : 0, 16, true);
        digits.insert(0, sizeof(void*) * 2 - std::min(digits.size(), sizeof(void*) * 2), u'0');
        w.Field(digits, spec);
        break;
      }
      case u'c': case u'C': {
        const FormatArg* a = take();
        const uint64_t bits = a ? a->Bits() : 0;
        const bool narrow = conversion == u'C' ? !wideText : narrowText;
        std::u16string text;
        if (narrow) {
          const char byte = static_cast<char>(bits);
          text = Cp932ToUtf16(std::string_view(&byte, 1));
        } else {
          text.push_back(static_cast<char16_t>(bits));
        }
        w.Field(text, spec);
        break;
      }
      case u's': case u'S': {
        const FormatArg* a = take();
        std::u16string text;
        if (a) a->AppendText(text, spec.precision < 0 ? static_cast<size_t>(-1) : spec.precision);
        w.Field(text, spec);
        break;
      }
      default:
        // An unknown conversion is written as it stands.
        out.push_back(u'%');
        out.push_back(conversion);
        break;
    }
  }
  return out;
}

size_t FormatInto(char16_t* out, size_t capacity, std::u16string_view format, std::span<const FormatArg> args) {
  if (capacity == 0) return 0;
  const std::u16string text = FormatToString(format, args);
  size_t n = std::min(text.size(), capacity - 1);
  if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  std::memcpy(out, text.data(), n * sizeof(char16_t));
  out[n] = u'\0';
  return n;
}

}  // namespace platform
