#pragma once
// Version 6 archives written byte by byte, for the directories that the archive writer would
// never produce: damaged ones and ones whose sizes do not match their data.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "archive/saf_format.h"
#include "lib/byte_order.h"

namespace archive_test {

struct RawRecord {
  std::string name;  // code page 932
  bool directory = false;
  uint32_t a = 0;
  uint32_t s = 0;
  uint32_t c = 0;
};

struct RawSaf6 {
  uint8_t flags = 0;
  std::vector<RawRecord> records;
  std::map<uint32_t, std::string> sectors;  // member data by first sector

  std::string Build() const {
    std::string pool;
    std::vector<uint32_t> offsets;
    for (const RawRecord& r : records) {
      offsets.push_back(static_cast<uint32_t>(pool.size()));
      pool += r.name;
      pool += '\0';
    }
    std::string bytes(saf::kHeaderSize6 + records.size() * saf::kRecordSize6, '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    p[0] = flags;
    p[1] = saf::kVersion6;
    StoreU16(p + 2, static_cast<uint16_t>(records.size()));
    StoreU32(p + 4, static_cast<uint32_t>(pool.size()));
    for (size_t i = 0; i < records.size(); ++i) {
      uint8_t* r = p + saf::kHeaderSize6 + i * saf::kRecordSize6;
      StoreU32(r, offsets[i] | (records[i].directory ? saf::kDirectoryBit6 : 0));
      StoreU32(r + 4, records[i].a);
      StoreU32(r + 8, records[i].s);
      StoreU32(r + 12, records[i].c);
    }
    bytes += pool;
    for (const auto& [sector, data] : sectors) {
      bytes.resize(std::max<size_t>(bytes.size(), size_t{sector} * saf::kSectorSize), '\0');
      bytes.replace(size_t{sector} * saf::kSectorSize, data.size(), data);
    }
    return bytes;
  }
};

// A root holding the given files, each record's data at the sector given in a.
inline RawSaf6 FlatArchive(std::vector<RawRecord> files) {
  RawSaf6 raw;
  raw.records.push_back({"", true, 1, 0, static_cast<uint32_t>(files.size())});
  raw.records.insert(raw.records.end(), files.begin(), files.end());
  return raw;
}

}  // namespace archive_test
