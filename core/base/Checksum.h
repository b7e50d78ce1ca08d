#pragma once
#include <cstddef>
#include <cstdint>

// zlib's CRC-32 of the bytes, going on from the checksum of the bytes before
// them (0 for none), so that parts apart in memory sum as one run.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t before = 0);
