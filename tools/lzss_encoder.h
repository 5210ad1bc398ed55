#pragma once
// The LZSS encoder matching LzssDecode: the archive writer's side of LZSS members.
#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<uint8_t> LzssEncode(const uint8_t* data, size_t size);
