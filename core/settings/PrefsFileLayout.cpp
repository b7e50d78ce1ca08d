/*
 * Checksums the file's separate pieces and cuts stored bytes to their text.
 */
#include "core/settings/PrefsFileLayout.h"

#include "core/base/Checksum.h"

#include <cstring>

uint32_t PrefsContentsChecksum(const uint8_t* firstHeader, const uint8_t* firstKey, size_t firstKeySize,
                               const uint8_t* storedLength, const uint8_t* rest, size_t restSize)
{
    // Each call continues from the previous result, so the order of the pieces is part of the
    // checksum.
    uint32_t crc = Crc32(firstHeader, kPrefsChunkHeaderSize);
    crc = Crc32(firstKey, firstKeySize, crc);
    crc = Crc32(storedLength, kPrefsFileLengthSize, crc);
    return Crc32(rest, restSize, crc);
}

TString TextUpToNul(const uint8_t* bytes, size_t count)
{
    const void* nul = std::memchr(bytes, 0, count);
    // Without a NUL, all count bytes are the text.
    const size_t length = nul ? size_t(static_cast<const uint8_t*>(nul) - bytes) : count;
    return TString(reinterpret_cast<const char*>(bytes), int(length));
}
