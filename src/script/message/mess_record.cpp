/*
 * Expands text into character records in one pass. BuildMessRecords picks the next piece (a single
 * unit, a surrogate pair or a hero name) and RecordWriter copies it while room is left. The first
 * character that does not fit ends the text.
 */
#include "script/message/mess_record.h"

#include <algorithm>
#include <cstdlib>

#include "lib/utf16.h"
#include "script/message/hero_names.h"

namespace TextScript {
namespace {

// Up to its terminator, and never past the array.
std::u16string_view HeroName(const char16_t (&name)[kHeroNameUnits]) {
  return std::u16string_view(name, static_cast<size_t>(std::find(name, name + kHeroNameUnits, u'\0') - name));
}

// Writes character records while room is left; false once a character did not fit.
class RecordWriter {
 public:
  RecordWriter(MessRecord* records, size_t room) : next_(records), room_(room) {}

  bool Append(std::u16string_view units) {
    for (size_t i = 0; i < units.size(); ++i) {
      // A surrogate pair needs room for both halves; an unpaired half counts as one unit.
      const size_t length = IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]) ? 2 : 1;
      if (length > room_) {
        // Closes the writer, so that no shorter character can slip in after the one that was
        // dropped.
        room_ = 0;
        return false;
      }
      for (size_t k = 0; k < length; ++k) *next_++ = MessRecord{kMessChar, units[i + k]};
      room_ -= length;
      i += length - 1;
    }
    return true;
  }
  MessRecord* Next() const { return next_; }

 private:
  MessRecord* next_;
  size_t room_;
};

}  // namespace

void MessRecord::Free() {
  if (tag == kMessBlock) std::free(reinterpret_cast<void*>(value));
  // Resetting the tag makes a second Free harmless, as the block is no longer reachable from the
  // record.
  Init();
}

MessRecord* BuildMessRecords(MessRecord* records, size_t capacity, std::u16string_view text) {
  if (capacity == 0) return records;
  // One record is held back for the end record: capacity 1024 leaves 1023 units.
  RecordWriter writer(records, capacity - 1);
  for (size_t i = 0; i < text.size() && text[i] != 0;) {
    std::u16string_view piece = text.substr(i, 1);
    size_t used = 1;
    if (text[i] == u'#' && i + 1 < text.size() && (text[i + 1] == u'1' || text[i + 1] == u'2')) {
      // The name goes straight to the writer, so a "#1" inside a name is not expanded again. "#"
      // before anything but 1 or 2 is written as it stands.
      piece = HeroName(text[i + 1] == u'1' ? g_heroFamilyName : g_heroGivenName);
      used = 2;
    } else if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      piece = text.substr(i, 2);
      used = 2;
    }
    if (!writer.Append(piece)) break;
    i += used;
  }
  MessRecord* end = writer.Next();
  *end = MessRecord{kMessEnd, 0};
  return end + 1;
}

}  // namespace TextScript
