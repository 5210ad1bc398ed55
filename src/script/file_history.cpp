/*
 * Keeps lists of file titles, where AddIfAbsent adds a title once, whatever its ASCII case;
 * picture paths are cut down to titles first.
 */
#include "script/file_history.h"

#include "lib/path_util.h"
#include "script/ascii_text.h"

namespace TextScript {

FILEHISTGROUP g_scriptHistory;
FILEHISTGROUP g_imageHistory;

bool FILEHISTGROUP::Find(std::u16string_view title) const {
  for (const FILEHISTNODE* node = First(); node; node = node->Next())
    if (EqualsIgnoringAsciiCase(node->title, title)) return true;
  return false;
}

int32_t FILEHISTGROUP::AddIfAbsent(std::u16string_view title) {
  if (Find(title)) return 1;
  InsertChain(nullptr, new FILEHISTNODE(title));
  return 0;
}

std::u16string FileTitle(std::u16string_view path) { return ReplacePathParts(path, u"", u"", std::nullopt, u""); }

void RecordImageHistory(std::u16string_view path) { g_imageHistory.AddIfAbsent(FileTitle(path)); }

}  // namespace TextScript
