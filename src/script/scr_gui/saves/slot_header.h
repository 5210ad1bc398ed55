#pragma once
// The fields of a slot's first 56 bytes, as ReadSlotHeader gives them.
#include <cstdint>
#include <string_view>

#include "platform/local_time.h"

// The comment up to its NUL, never past its 36-byte field.
std::string_view SlotHeaderComment(const uint8_t* header);
platform::SYSTEMTIME SlotHeaderTime(const uint8_t* header);
