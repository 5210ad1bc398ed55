#pragma once
// A plain folder of loose files behind IArchive, for development. The file system is
// case-sensitive, so member paths are matched component by component without regard to ASCII
// case; a path that is absolute or holds ".." is refused so that no member reaches outside.
#include <optional>
#include <string>
#include <string_view>

#include "archive/archive_interfaces.h"
#include "archive/archive_base.h"

class CDirArchive final : public CArchiveBase {
 public:
  // False when the folder does not exist.
  bool Open(std::u16string_view folder);

  bool Exists(std::u16string_view path) override;
  IArchiveFile* OpenFile(std::u16string_view path) override;
  // A member file is always read as a version 6 archive.
  IArchive* OpenArchive(std::u16string_view path) override;
  // Every file below the folder, depth first, names in code unit order; offsets are 0.
  std::vector<ArchiveFileEntry> EnumFiles() override;
  bool IsCompressed(std::u16string_view) override { return false; }
  ICompressedFile* OpenCompressed(std::u16string_view path) override;

 private:
  // The full path of the member as the file system spells it, or nothing.
  std::optional<std::u16string> Resolve(std::u16string_view path) const;

  std::u16string folder_;  // absolute, ending in '/'
};
