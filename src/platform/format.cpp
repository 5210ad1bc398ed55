/*
 * Expands a printf-style format over UTF-16. FormatToString walks the format, gathers each %
 * sequence into a Conversion, takes arguments from the span in order and turns them into text with
 * FormatInteger, Digits or AppendText, while Writer pads to the field width. One cursor serves
 * values and '*' alike, so a '*' argument comes before the value it shapes. An argument that is
 * not there reads as zero or as empty text. FormatInto runs the same path, then cuts the result to
 * fit a fixed buffer.
 */
#include "platform/format.h"

#include <algorithm>
#include <cstring>

#include "platform/cp932.h"

namespace platform {

// Reads the union member that kind_ says was stored. Signed values are sign-extended to 64 bits,
// so -1 gives all ones and the caller narrows it to the size it wants.
uint64_t FormatArg::Bits() const {
  switch (kind_) {
    case Kind::kSigned: return static_cast<uint64_t>(signed_);
    case Kind::kWide: return reinterpret_cast<uintptr_t>(wide_);
    case Kind::kNarrow: return reinterpret_cast<uintptr_t>(narrow_);
    default: return unsigned_;
  }
}

// A length_ of npos marks text passed as a bare pointer, which ends at its NUL; a view has a known
// length and may contain NULs.
void FormatArg::AppendText(std::u16string& out, size_t precision) const {
  // Only a NULL pointer is "(null)": an empty view may have no data pointer at all.
  if ((kind_ == Kind::kWide || kind_ == Kind::kNarrow) && length_ == npos) {
    const bool isNull = kind_ == Kind::kWide ? wide_ == nullptr : narrow_ == nullptr;
    if (isNull) {
      // Precision cuts the placeholder too: 3 leaves "(nu".
      out.append(std::u16string_view(u"(null)").substr(0, precision));
      return;
    }
  }
  if (kind_ == Kind::kWide) {
    size_t n = 0;
    // npos is the largest size_t, so for a bare pointer the precision alone is the limit.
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
      // Only a cut made by the precision drops a lead byte: with precision 3 over two double-byte
      // characters, cut goes from 0 to 2 and stops. A lone lead byte ending a shorter text still
      // goes to the decoder.
      if (lead && cut + 1 == n && n == precision) break;
      cut += lead && cut + 1 < n ? 2 : 1;
    }
    out.append(Cp932ToUtf16(std::string_view(narrow_, cut)));
  }
}

namespace {

// What a conversion asks for besides its type letter: %[flags][width][.precision][size]type.
struct Conversion {
  bool left = false, plus = false, blank = false, alternate = false, zero = false;
  int width = 0;
  // -1 means no precision was given, which differs from 0: that prints no digits for a zero value.
  int precision = -1;
  enum class Size { kDefault, kShort, kLong, kLongLong } size = Size::kDefault;
};

class Writer {
 public:
  explicit Writer(std::u16string& out) : out_(out) {}
  // Content as wide as the field or wider gets no fill and is not cut.
  void Pad(size_t contentLength, const Conversion& conversion, char16_t fill = u' ') {
    for (size_t n = contentLength; n < static_cast<size_t>(conversion.width); ++n) out_.push_back(fill);
  }
  void Field(std::u16string_view content, const Conversion& conversion) {
    if (!conversion.left) Pad(content.size(), conversion);
    out_.append(content);
    if (conversion.left) Pad(content.size(), conversion);
  }
  std::u16string& out_;
};

std::u16string Digits(uint64_t value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::u16string text;
  // Testing after the body makes 0 come out as "0". Remainders arrive lowest digit first, hence
  // the insertion at the front.
  do {
    text.insert(text.begin(), static_cast<char16_t>(digits[value % base]));
    value /= base;
  } while (value != 0);
  return text;
}

void FormatInteger(Writer& w, const Conversion& conversion, char16_t type, const FormatArg& arg) {
  uint64_t bits = arg.Bits();
  const bool isSigned = type == u'd' || type == u'i';
  bool negative = false;
  uint64_t magnitude;
  if (isSigned) {
    int64_t value;
    switch (conversion.size) {
      case Conversion::Size::kShort: value = static_cast<int16_t>(bits); break;
      case Conversion::Size::kLongLong: value = static_cast<int64_t>(bits); break;
      // Default and long sizes both keep the low 32 bits, so 0xFFFFFFFF prints as -1 with %d.
      default: value = static_cast<int32_t>(bits); break;
    }
    negative = value < 0;
    // Negating as unsigned avoids overflow for the smallest int64_t, whose magnitude has no signed
    // counterpart.
    magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  } else {
    switch (conversion.size) {
      case Conversion::Size::kShort: magnitude = static_cast<uint16_t>(bits); break;
      case Conversion::Size::kLongLong: magnitude = bits; break;
      default: magnitude = static_cast<uint32_t>(bits); break;
    }
  }
  const unsigned base = type == u'x' || type == u'X' ? 16 : type == u'o' ? 8 : 10;
  std::u16string digits = conversion.precision == 0 && magnitude == 0 ? u"" : Digits(magnitude, base, type == u'X');
  // Precision counts digits without the sign: %.3d of -5 gives "-005".
  if (conversion.precision > 0 && digits.size() < static_cast<size_t>(conversion.precision))
    digits.insert(0, conversion.precision - digits.size(), u'0');
  std::u16string prefix;
  if (negative) prefix = u"-";
  else if (isSigned && conversion.plus) prefix = u"+";
  else if (isSigned && conversion.blank) prefix = u" ";
  // A non-zero magnitude also guarantees that digits is not empty when front() is read.
  if (conversion.alternate && magnitude != 0) {
    if (base == 16) prefix += type == u'X' ? u"0X" : u"0x";
    else if (base == 8 && digits.front() != u'0') digits.insert(0, 1, u'0');
  }
  const size_t length = prefix.size() + digits.size();
  // Zero fill goes between sign and digits, so %05d of -42 gives "-0042". Left alignment or a
  // given precision turns it off.
  if (conversion.zero && !conversion.left && conversion.precision < 0) {
    w.out_.append(prefix);
    w.Pad(length, conversion, u'0');
    w.out_.append(digits);
  } else {
    w.Field(prefix + digits, conversion);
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
    // A lone '%' at the end of the format writes nothing.
    if (++i >= format.size()) break;
    Conversion conversion;
    for (; i < format.size(); ++i) {
      const char16_t f = format[i];
      if (f == u'-') conversion.left = true;
      else if (f == u'+') conversion.plus = true;
      else if (f == u' ') conversion.blank = true;
      else if (f == u'#') conversion.alternate = true;
      else if (f == u'0') conversion.zero = true;
      else break;
    }
    if (i < format.size() && format[i] == u'*') {
      const int64_t width = takeInt();
      // A negative '*' width means left alignment in a field of its absolute value: -8 acts like
      // "-8" in the format. The 64-bit type lets even the smallest int be negated.
      conversion.left = conversion.left || width < 0;
      conversion.width = static_cast<int>(std::min<int64_t>(width < 0 ? -width : width, 100000));
      ++i;
    } else {
      for (; i < format.size() && format[i] >= u'0' && format[i] <= u'9'; ++i)
        conversion.width = std::min(conversion.width * 10 + (format[i] - u'0'), 100000);
    }
    if (i < format.size() && format[i] == u'.') {
      ++i;
      // A dot with no digits after it means precision 0.
      conversion.precision = 0;
      if (i < format.size() && format[i] == u'*') {
        // A negative value here counts as no precision, since later tests treat anything below 0
        // that way.
        conversion.precision = takeInt();
        ++i;
      } else {
        for (; i < format.size() && format[i] >= u'0' && format[i] <= u'9'; ++i)
          conversion.precision = std::min(conversion.precision * 10 + (format[i] - u'0'), 100000);
      }
    }
    bool narrowText = false, wideText = false;
    for (; i < format.size(); ++i) {
      const char16_t s = format[i];
      if (s == u'h') {
        conversion.size = Conversion::Size::kShort;
        narrowText = true;
      } else if (s == u'l') {
        using Size = Conversion::Size;
        conversion.size = conversion.size == Size::kLong ? Size::kLongLong : Size::kLong;
        wideText = true;
      } else if (s == u'I' && format.substr(i, 3) == u"I64") {
        conversion.size = Conversion::Size::kLongLong;
        // These two steps plus the loop's own pass the three characters of "I64".
        i += 2;
      } else if (s == u'I' && format.substr(i, 3) == u"I32") {
        conversion.size = Conversion::Size::kDefault;
        i += 2;
      } else {
        break;
      }
    }
    if (i >= format.size()) break;
    const char16_t type = format[i];
    switch (type) {
      case u'%': out.push_back(u'%'); break;
      case u'd': case u'i': case u'u': case u'x': case u'X': case u'o': {
        const FormatArg* a = take();
        FormatInteger(w, conversion, type, a ? *a : FormatArg(0));
        break;
      }
      case u'p': {
        const FormatArg* a = take();
        std::u16string digits = Digits(a ? a->Bits() : 0, 16, true);
        // Pads to two digits per pointer byte, 16 for 8-byte pointers. The inner min keeps the
        // subtraction from wrapping when there are more digits than that.
        digits.insert(0, sizeof(void*) * 2 - std::min(digits.size(), sizeof(void*) * 2), u'0');
        w.Field(digits, conversion);
        break;
      }
      case u'c': case u'C': {
        const FormatArg* a = take();
        const uint64_t bits = a ? a->Bits() : 0;
        // %c is wide unless h is given, and %C is narrow unless l is given.
        const bool narrow = type == u'C' ? !wideText : narrowText;
        std::u16string text;
        if (narrow) {
          const char byte = static_cast<char>(bits);
          text = Cp932ToUtf16(std::string_view(&byte, 1));
        } else {
          text.push_back(static_cast<char16_t>(bits));
        }
        w.Field(text, conversion);
        break;
      }
      case u's': case u'S': {
        const FormatArg* a = take();
        std::u16string text;
        // Without a precision the limit becomes the largest size_t, so only the text's own end
        // stops it.
        if (a) a->AppendText(text, conversion.precision < 0 ? static_cast<size_t>(-1) : conversion.precision);
        w.Field(text, conversion);
        break;
      }
      default:
        // An unknown type is written as it stands.
        out.push_back(u'%');
        out.push_back(type);
        break;
    }
  }
  return out;
}

size_t FormatInto(char16_t* out, size_t capacity, std::u16string_view format, std::span<const FormatArg> args) {
  // There is no room even for the terminator, so out is left untouched.
  if (capacity == 0) return 0;
  const std::u16string text = FormatToString(format, args);
  size_t n = std::min(text.size(), capacity - 1);
  // A high surrogate in last place has lost its other half to the cut, so it goes too: "ab" plus
  // one surrogate pair in capacity 4 gives n = 3, then 2.
  if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  std::memcpy(out, text.data(), n * sizeof(char16_t));
  out[n] = u'\0';
  return n;
}

}  // namespace platform
