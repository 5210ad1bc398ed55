#pragma once
// SAF archive files. CArchive5 and CArchive6 differ in their directory layout and in the decoder
// of encoded members; the rest is shared.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "archive/archive_interfaces.h"
#include "archive/saf_directory.h"
#include "archive/archive_base.h"

class CSafArchive : public CArchiveBase {
 public:
  // Reads the directory of the archive that starts at base of the file at path; a nested archive
  // ends at limit, a whole file at its end.
  bool Load(std::u16string_view path, uint64_t base, uint64_t limit = UINT64_MAX);

  bool Exists(std::u16string_view path) override;
  IArchiveFile* OpenFile(std::u16string_view path) override;
  IArchive* OpenArchive(std::u16string_view path) override;
  std::vector<ArchiveFileEntry> EnumFiles() override;
  bool IsCompressed(std::u16string_view path) override;
  ICompressedFile* OpenCompressed(std::u16string_view path) override;

 protected:
  explicit CSafArchive(uint8_t version) : version_(version) {}
  ~CSafArchive() override = default;

  // A new, unloaded archive of the same version.
  virtual CSafArchive* MakeSibling() = 0;
  // The decoder of a member whose decoded size is not 0.
  virtual ICompressedFile* MakeDecoder(IArchiveFile* member, uint64_t decodedSize) = 0;
  uint8_t flags() const { return directory_->flags(); }

 private:
  // The index of the file record the path names, or -1.
  int32_t FindFile(std::u16string_view path) const;

  const uint8_t version_;
  std::u16string path_;
  uint64_t base_ = 0;
  std::optional<SafDirectory> directory_;
};

class CArchive5 final : public CSafArchive {
 public:
  CArchive5() : CSafArchive(5) {}

 private:
  CSafArchive* MakeSibling() override { return new CArchive5; }
  ICompressedFile* MakeDecoder(IArchiveFile* member, uint64_t decodedSize) override;
};

class CArchive6 final : public CSafArchive {
 public:
  CArchive6() : CSafArchive(6) {}

 private:
  CSafArchive* MakeSibling() override { return new CArchive6; }
  ICompressedFile* MakeDecoder(IArchiveFile* member, uint64_t decodedSize) override;
};
