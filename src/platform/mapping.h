#pragma once
// Read-only memory views of files, the stand-in for file-mapping objects. A mapping handle is a
// descriptor of its own on the file, so it outlives the handle it was made from. A view never
// reaches past the end of the file.
#include <cstddef>
#include <cstdint>

#include "platform/file.h"

namespace platform {

using MappingHandle = int;
constexpr MappingHandle kNoMapping = -1;

// The alignment that a view's file offset must have.
size_t AllocationGranularity();

MappingHandle CreateFileMapping(FileHandle file);
void CloseFileMapping(MappingHandle mapping);

// Maps length bytes from offset, which must be a multiple of the allocation granularity. NULL when
// the range is empty or does not lie inside the file.
const void* MapFileView(MappingHandle mapping, uint64_t offset, size_t length);
// Unmaps a view that MapFileView returned; false for any other address.
bool UnmapFileView(const void* address);

}  // namespace platform
