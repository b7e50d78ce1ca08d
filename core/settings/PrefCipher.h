#pragma once
#include "core/settings/Blowfish.h"
#include "core/base/String.h"

#include <memory>

// The string cipher of the preference file and the settings start-up: one
// Blowfish state keyed from a 12-character Base64 key text.
struct TStringCipher {
    std::unique_ptr<TBlowfish> state;
};

// Keys the cipher: the key text is filled up with kCipherKeyFiller or cut to
// 12 characters, its last three are forced to kCipherKeySuffix, and the
// 12 characters are decoded from Base64 into the 9-byte key.
void CreateStringCipher(TStringCipher& cipher, TString keyText);
void DestroyStringCipher(TStringCipher& cipher);

// Both give 0 when the output was written to `out`, otherwise the output
// size needed (also when `out` is null). Raw mode reads and writes cipher
// bytes; Base64 mode writes (or reads) the cipher bytes as Base64 text,
// and the size written then counts a terminating NUL.
int EncryptToBase64(TStringCipher& cipher, const void* in, int inLength, void* out, int capacity, bool base64);
int DecryptFromBase64(TStringCipher& cipher, const void* in, int inLength, void* out, int capacity, bool base64);

// Output length of the last call of the two above that wrote its output.
int GetCipherOutputLength(const TStringCipher& cipher);

// Deciphers Base64 text; the text up to its first NUL, or "" when nothing
// deciphers.
TString DecryptString(TStringCipher& cipher, TString base64Text);

constexpr char kCipherKeyFiller = 'K';
constexpr const char* kCipherKeySuffix = "TWT";
constexpr int kCipherKeyLength = 12;
