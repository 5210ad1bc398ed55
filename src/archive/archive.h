#pragma once
// Opening archives and reading whole members.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/archive_interfaces.h"

// A SAF archive file of version 5 or 6, or NULL when it is missing, unreadable, of another
// version or damaged.
IArchive* OpenSafArchive(std::u16string_view path);
IArchive* CreateArchive5(std::u16string_view path);
IArchive* CreateArchive6(std::u16string_view path);
// A folder of loose files, or NULL when the folder does not exist. Member paths are found without
// regard to ASCII case, component by component; absolute paths and ".." are refused.
IArchive* OpenDirArchive(std::u16string_view path);

// The member's decoded bytes. Into destination when given (NULL when they need more than capacity
// bytes), else into a new buffer that the caller frees with delete[]. *size (when given) receives
// the bytes really decoded. NULL when the member cannot be opened.
uint8_t* LoadArchiveFile(IArchive* archive, std::u16string_view path, uint8_t* destination, size_t capacity,
                         uint32_t* size);
inline uint8_t* LoadArchiveFile(IArchive* archive, std::u16string_view path, uint32_t* size = nullptr) {
  return LoadArchiveFile(archive, path, nullptr, 0, size);
}

// The same with a NUL after the decoded bytes (so a broken member gives an empty text); a
// destination must hold the decoded size + 1 bytes.
char* LoadArchiveText(IArchive* archive, std::u16string_view path, char* destination, size_t capacity,
                      uint32_t* size);
inline char* LoadArchiveText(IArchive* archive, std::u16string_view path, uint32_t* size = nullptr) {
  return LoadArchiveText(archive, path, nullptr, 0, size);
}
