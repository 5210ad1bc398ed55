#pragma once
// The glyph records of the message views: a text becomes a list of records (characters, and in
// principle waits, colours and styles) that a text view then processes one by one. A list ends
// with a record of tag 0.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace TextScript {

enum MessTag : int32_t {
  kMessEnd = 0,
  kMessChar = 1,     // a UTF-16 code unit
  kMessWait = 2,     // per-character wait in ms
  kMessNothing = 3,
  kMessColour = 4,   // 0x00BBGGRR
  kMessBold = 5,     // on when not 0
  kMessWaits = 6,    // waits on when not 0
  kMessBlock = 7,    // a block from malloc, freed with the list
  kMessShadow = 8,
  kMessOutline = 9,
};

struct MessRecord {
  int32_t tag;
  intptr_t value;  // wide enough for the block of a kMessBlock record

  void Init() { tag = kMessEnd, value = 0; }
  // Frees the block of a kMessBlock record; the record becomes an end record.
  void Free();
};

// The size of every list the game builds.
constexpr size_t kMessRecordCapacity = 1024;

// A list of records, all {0, 0} at first, freed on every way out.
class MessRecordList {
 public:
  explicit MessRecordList(size_t capacity = kMessRecordCapacity) : records_(capacity) {
    for (MessRecord& record : records_) record.Init();
  }
  ~MessRecordList() {
    for (MessRecord& record : records_) record.Free();
  }
  MessRecordList(const MessRecordList&) = delete;
  MessRecordList& operator=(const MessRecordList&) = delete;

  MessRecord* data() { return records_.data(); }
  size_t capacity() const { return records_.size(); }

 private:
  std::vector<MessRecord> records_;
};

// Character records of the text (up to its end or its first NUL) and the end record, with "#1"
// and "#2" replaced by the hero's family and given names. At most capacity - 1 characters are
// written, so the end record always fits; the cut never parts a surrogate pair. Returns the
// position after the end record (records itself when capacity is 0).
MessRecord* BuildMessRecords(MessRecord* records, size_t capacity, std::u16string_view text);

}  // namespace TextScript
