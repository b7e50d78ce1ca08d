#pragma once
#include <cstdint>
#include <vector>

// The published Blowfish block cipher (16 rounds) in electronic-codebook mode
// with PKCS #7 padding to 8-byte blocks. Blocks are read as two big-endian
// 32-bit halves, the left half first.
class TBlowfish {
public:
    TBlowfish();

    // Runs the key schedule from the published initial tables. Key bytes
    // enter the P-array cyclically, first byte most significant.
    void SetKey(const uint8_t* key, int length);

    void EncryptBlock(uint32_t& left, uint32_t& right) const;
    void DecryptBlock(uint32_t& left, uint32_t& right) const;

    // Plaintext plus p bytes of value p (p = 1..8), every block enciphered.
    std::vector<uint8_t> EncryptBuffer(const uint8_t* bytes, int length) const;
    // Deciphers the input (zero-filled up to a whole block) and strips the
    // pad count found in the last byte; a count that is no valid pad gives an
    // empty result.
    std::vector<uint8_t> DecryptBuffer(const uint8_t* bytes, int length) const;

    // Output length of the last successful EncryptToBase64/DecryptFromBase64.
    uint32_t GetLastOutputLength() const { return mLastOutputLength; }
    void SetLastOutputLength(uint32_t length) { mLastOutputLength = length; }

private:
    uint32_t Round(uint32_t half) const;

    uint32_t mS[4][256];
    uint32_t mP[18];
    uint32_t mLastOutputLength = 0;
};

uint32_t ReadBigEndian32(const uint8_t* bytes);
void WriteBigEndian32(uint8_t* bytes, uint32_t value);
