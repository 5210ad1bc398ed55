/*
 * Wraps a member from the archive's own OpenFile in a mapping, or returns NULL.
 */
#include "archive/archive_base.h"

#include "archive/mapping_file.h"
#include "lib/combase/com_ptr.h"

IMappingFile* CArchiveBase::OpenMapping(std::u16string_view path) {
  ComPtr<IArchiveFile> member(OpenFile(path));
  return member ? new CMappingFile(member.get()) : nullptr;
}
