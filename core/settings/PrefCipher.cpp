/*
 * Turns a key text into a Blowfish state and runs buffers through it, with the cipher bytes raw or
 * as Base64. CreateStringCipher must come first: without a state the calls write nothing and
 * return 0. Both directions build their whole output before Deliver either writes it or reports
 * its size.
 */
#include "core/settings/PrefCipher.h"

#include "core/base/Base64.h"

#include <cstring>
#include <vector>

namespace {

// Hands `bytes` to the caller's buffer when it fits; the size otherwise.
int Deliver(TBlowfish& state, const std::vector<uint8_t>& bytes, int size, void* out, int capacity)
{
    // The recorded length stays as it was when nothing is written, so asking for a size does not
    // disturb it.
    if (!out || capacity < size)
        return size;
    if (!bytes.empty())
        std::memcpy(out, bytes.data(), bytes.size());
    state.SetLastOutputLength(uint32_t(size));
    return 0;
}

}  // namespace

void CreateStringCipher(TStringCipher& cipher, TString keyText)
{
    if (keyText.Length() != kCipherKeyLength) {
        // Twelve fillers are enough even for an empty text, and the cut drops the surplus: "abc"
        // becomes "abcKKKKKKKKK", which the suffix step below makes "abcKKKKKKTWT".
        for (int i = 0; i < kCipherKeyLength; ++i)
            keyText += kCipherKeyFiller;
        keyText = keyText.Substring(0, kCipherKeyLength);
    }
    if (keyText.Substring(kCipherKeyLength - 3) != TString(kCipherKeySuffix))
        keyText = keyText.Substring(0, kCipherKeyLength - 3) + kCipherKeySuffix;

    std::vector<uint8_t> key(Base64DecodedLength(kCipherKeyLength));
    const int keyLength = Base64Decode(key.data(), keyText.CStr(), kCipherKeyLength);
    cipher.state = std::make_unique<TBlowfish>();
    cipher.state->SetKey(key.data(), keyLength);
}

void DestroyStringCipher(TStringCipher& cipher) { cipher.state.reset(); }

int EncryptToBase64(TStringCipher& cipher, const void* in, int inLength, void* out, int capacity, bool base64)
{
    if (!cipher.state)
        return 0;
    const std::vector<uint8_t> enciphered = cipher.state->EncryptBuffer(static_cast<const uint8_t*>(in), inLength);
    if (!base64)
        return Deliver(*cipher.state, enciphered, int(enciphered.size()), out, capacity);
    // One more for the NUL, which the zero-filled buffer supplies: 5 input bytes are padded to 8,
    // encode to 12 characters and give 13.
    const int size = Base64EncodedLength(int(enciphered.size())) + 1;
    std::vector<uint8_t> text(size, 0);
    Base64Encode(reinterpret_cast<char*>(text.data()), enciphered.data(), int(enciphered.size()));
    return Deliver(*cipher.state, text, size, out, capacity);
}

int DecryptFromBase64(TStringCipher& cipher, const void* in, int inLength, void* out, int capacity, bool base64)
{
    if (!cipher.state || inLength < 0)
        return 0;
    std::vector<uint8_t> decoded;
    const auto* cipherBytes = static_cast<const uint8_t*>(in);
    if (base64) {
        // Sized from the text's length first, then cut to the count Base64Decode returns.
        decoded.resize(Base64DecodedLength(inLength));
        decoded.resize(Base64Decode(decoded.data(), static_cast<const char*>(in), inLength));
        cipherBytes = decoded.data();
        inLength = int(decoded.size());
    }
    const std::vector<uint8_t> plain = cipher.state->DecryptBuffer(cipherBytes, inLength);
    return Deliver(*cipher.state, plain, int(plain.size()), out, capacity);
}

int GetCipherOutputLength(const TStringCipher& cipher)
{
    return cipher.state ? int(cipher.state->GetLastOutputLength()) : 0;
}

TString DecryptString(TStringCipher& cipher, TString base64Text)
{
    // The first call, with no buffer, only asks for the size; the second deciphers again and
    // writes. A size of 0 covers a missing state and an empty result alike.
    const int size = DecryptFromBase64(cipher, base64Text.CStr(), base64Text.Length(), nullptr, 0, true);
    if (size <= 0)
        return "";
    std::vector<char> plain(size);
    DecryptFromBase64(cipher, base64Text.CStr(), base64Text.Length(), plain.data(), size, true);
    // Without a NUL the text ends with the deciphered bytes.
    return TString(plain.data(), int(strnlen(plain.data(), size)));
}
