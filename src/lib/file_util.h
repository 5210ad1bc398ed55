#pragma once
// Small file services over the platform's files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/file.h"

constexpr uint32_t FILE_BEGIN = 0;
constexpr uint32_t FILE_CURRENT = 1;
constexpr uint32_t FILE_END = 2;

// Moves the file position; the new position, or -1 on failure.
int64_t Seek64(platform::FileHandle handle, int64_t offset, uint32_t method);

// Creates or truncates path for writing; platform::kNoFile on failure.
platform::FileHandle CreateFileForWrite(std::u16string_view path);

// Reads the whole file. With buffer NULL a buffer of the file's size is made with new[] and owned
// by the caller; otherwise the file must fit in bufferSize bytes. NULL when the file cannot be
// opened, does not fit or cannot be read in full. No terminator is added.
uint8_t* ReadWholeFile(std::u16string_view path, uint8_t* buffer, size_t bufferSize, size_t* size);
