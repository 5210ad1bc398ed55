/*
 * Maps a range of a member into memory although the system maps only from aligned positions in the
 * whole file. The constructor records where the member begins, and MapView adds that to the
 * offset, rounds down and returns an address moved forward by the difference.
 */
#include "archive/mapping_file.h"

#include "lib/assertion.h"
#include "platform/mapping.h"

CMappingFile::CMappingFile(IArchiveFile* inner) : inner_(ComPtr<IArchiveFile>::Share(inner)) {
  // At position 0 the raw position is the member's own start, which base_ must hold.
  inner_->Seek(0, FILE_BEGIN);
  base_ = inner_->GetRawPosition();
  m_hMap = inner_->CreateMapping();
}

CMappingFile::~CMappingFile() {
  // The view goes before the mapping it was made from.
  Unmap();
  platform::CloseFileMapping(m_hMap);
}

void CMappingFile::Unmap() {
  if (view_) inner_->UnmapView(view_);
  view_ = nullptr;
}

const void* CMappingFile::MapView(uint64_t offset, uint32_t size) {
  Unmap();
  const uint64_t memberSize = inner_->GetSize();
  if (offset > memberSize) return nullptr;
  const uint64_t length = size == 0 ? memberSize - offset : size;
  if (length == 0 || length > memberSize - offset) return nullptr;
  if (inner_->GetHandle() == platform::kNoFile) return inner_->MapView(platform::kNoMapping, offset, length);
  if (m_hMap == platform::kNoMapping) ReportAssertion("m_hMap!=NULL", "archive", 566);
  const uint64_t absolute = base_ + offset;
  // With a granularity of 65536, absolute 70000 gives aligned 65536 and delta 4464, so 4464 extra
  // bytes are mapped. view_ keeps the aligned address, which is the one to unmap.
  const uint64_t aligned = absolute - absolute % platform::AllocationGranularity();
  const uint64_t delta = absolute - aligned;
  view_ = inner_->MapView(m_hMap, aligned, static_cast<size_t>(length + delta));
  return view_ ? static_cast<const uint8_t*>(view_) + delta : nullptr;
}

IMappingFile* CMappingFile::Clone() {
  ComPtr<IArchiveFile> clone(inner_->Clone());
  return clone ? new CMappingFile(clone.get()) : nullptr;
}
