#pragma once
#include "core/base/String.h"

#include <cstddef>
#include <cstdint>

// What the writer and the reader of the chunk form of "prefs.dat" share.
//
// A chunk is a 4-byte tag, a 32-bit little-endian length and the payload:
// "USER" a plain 16-bit record index, "IKEY" and "KVPR" enciphered, so
// their lengths are whole cipher blocks. The first install key is followed,
// behind its NUL, by a checksum of the file's contents and then the length
// of the whole file: a file cut where a chunk ends would otherwise read as a
// shorter file, and a byte changed in a value as another value. Readers
// before them take the key up to its NUL and pass over the rest, and files
// written before them still read: those with the length alone behind the
// key, and those with nothing. Anything else there is damage.
// Behind the checksum the length is stored inverted. A changed byte
// deciphers its whole block: where that block held the key's NUL, the first
// NUL may move to the checksum's last byte, and a plain length behind it
// would then read as a file that holds its length alone, unchecked.
constexpr size_t kPrefsChunkHeaderSize = 8;
constexpr uint32_t kPrefsUserPayloadSize = 2;
constexpr size_t kPrefsCipherBlockSize = 8;
constexpr size_t kPrefsFileLengthSize = 4;
constexpr size_t kPrefsChecksumSize = 4;
constexpr size_t kPrefsFirstKeyTrailerSize = kPrefsChecksumSize + kPrefsFileLengthSize;

// The CRC-32 of everything the file holds but the checksum itself: the
// first chunk's header, its install key with the NUL and the file's length
// as they are stored before enciphering, and every byte of the chunks behind
// it.
uint32_t PrefsContentsChecksum(const uint8_t* firstHeader, const uint8_t* firstKey, size_t firstKeySize,
                               const uint8_t* storedLength, const uint8_t* rest, size_t restSize);

// Text of bytes up to their first NUL, never past count.
TString TextUpToNul(const uint8_t* bytes, size_t count);
