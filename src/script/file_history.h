#pragma once
// Lists of file titles (file names without folder and extension) that the engine has met.
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/list.h"

namespace TextScript {

class FILEHISTGROUP;

class FILEHISTNODE : public CListNode<FILEHISTNODE, FILEHISTGROUP> {
 public:
  explicit FILEHISTNODE(std::u16string_view fileTitle) : title(fileTitle) {}
  std::u16string title;
};

class FILEHISTGROUP : public CListGroup<FILEHISTGROUP, FILEHISTNODE> {
 public:
  // Compared without regard to ASCII case.
  bool Find(std::u16string_view title) const;
  // 1 when listed already; else appends a copy and returns 0.
  int32_t AddIfAbsent(std::u16string_view title);
};

extern FILEHISTGROUP g_scriptHistory;  // scripts begun
extern FILEHISTGROUP g_imageHistory;   // pictures loaded with the record flag

// The path without drive, folder and extension.
std::u16string FileTitle(std::u16string_view path);
void RecordImageHistory(std::u16string_view path);

}  // namespace TextScript
