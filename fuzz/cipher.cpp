// Base64 decoding and the deciphering paths on arbitrary bytes, and the round
// trip of enciphering them.
#include "core/base/Base64.h"
#include "core/settings/PrefCipher.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 65536 bytes are skipped, which also keeps the narrowing to int below exact.
    if (size > 1 << 16)
        return 0;
    const int n = int(size);
    const char* text = reinterpret_cast<const char*>(data);

    std::vector<uint8_t> decoded(Base64DecodedLength(n) + 1);
    if (Base64Decode(decoded.data(), text, n) > Base64DecodedLength(n))
        __builtin_trap();

    TStringCipher cipher;
    // The key is the input's own first bytes, at most 20, so key and data vary together.
    CreateStringCipher(cipher, TString(text, n < 20 ? n : 20));
    for (bool base64 : {false, true}) {
        // A null buffer of size 0 asks for the size needed; the second call deciphers, its result
        // ignored because arbitrary bytes need not be valid.
        const int needed = DecryptFromBase64(cipher, data, n, nullptr, 0, base64);
        std::vector<uint8_t> plain(needed > 0 ? needed : 1);
        DecryptFromBase64(cipher, data, n, plain.data(), needed, base64);

        const int cipherSize = EncryptToBase64(cipher, data, n, nullptr, 0, base64);
        std::vector<uint8_t> enciphered(cipherSize);
        if (EncryptToBase64(cipher, data, n, enciphered.data(), cipherSize, base64) != 0)
            __builtin_trap();
        const int textLength = base64 ? cipherSize - 1 : cipherSize;  // without the NUL
        std::vector<uint8_t> back(n + 1);
        // The output length is read from the cipher after deciphering, so the order of these
        // operands matters; memcmp runs only once the length equals n.
        if (DecryptFromBase64(cipher, enciphered.data(), textLength, back.data(), n + 1, base64) != 0 ||
            GetCipherOutputLength(cipher) != n || std::memcmp(back.data(), data, n) != 0)
            __builtin_trap();
    }
    // The input carries no terminator of its own, so a writable copy supplies one.
    std::vector<char> nulTerminated(text, text + n);
    nulTerminated.push_back('\0');
    DecryptString(cipher, nulTerminated.data());
    return 0;
}
