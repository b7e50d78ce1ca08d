#pragma once

#include <cstdint>
#include <string>

// The stored formats (packs, "ZXML", preference chunks, fonts, meshes) are
// little-endian whatever the host is, so their integers are read and written
// byte by byte.

inline uint16_t ReadLittleEndian16(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

inline uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

inline void AppendLittleEndian32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char(value >> shift);
}
