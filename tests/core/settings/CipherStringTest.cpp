#include "core/base/Base64.h"
#include "core/settings/PrefCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The Base64 text that the cipher keyed by `key` makes of `plain`.
std::string Encipher(const char* key, const std::string& plain)
{
    TStringCipher cipher;
    CreateStringCipher(cipher, key);
    const int size = EncryptToBase64(cipher, plain.data(), int(plain.size()), nullptr, 0, true);
    std::vector<char> text(size);
    EXPECT_EQ(EncryptToBase64(cipher, plain.data(), int(plain.size()), text.data(), size, true), 0);
    return text.data();
}

TEST(CipherString, KeyRuleFillsCutsAndForcesTheSuffix)
{
    const std::string plain = "player one";
    const std::string reference = Encipher("abcdefghiTWT", plain);
    EXPECT_EQ(Encipher("abcdefghijk", plain), reference);           // 11: filled
    EXPECT_EQ(Encipher("abcdefghijklmnopqrst", plain), reference);  // 20: cut
    EXPECT_EQ(Encipher("abcdefghiXYZ", plain), reference);          // last three replaced
    EXPECT_EQ(Encipher("abc", plain), Encipher("abcKKKKKKTWT", plain));
    EXPECT_EQ(Encipher("", plain), Encipher("KKKKKKKKKTWT", plain));
    EXPECT_NE(Encipher("abcdefghzTWT", plain), reference);
}

// Pins the filler, the suffix and the whole chain: files written by earlier
// builds must stay readable.
TEST(CipherString, KnownCipherText) { EXPECT_EQ(Encipher("Tarnwick", "1234567"), "oHiNZgp9HHE="); }

TEST(CipherString, CapacityProtocolAndOutputLength)
{
    TStringCipher cipher;
    CreateStringCipher(cipher, "keykeykeykey");
    const char plain[] = "hello";
    // Raw mode: 5 bytes encipher to one block.
    EXPECT_EQ(EncryptToBase64(cipher, plain, 5, nullptr, 0, false), 8);
    char raw[16];
    EXPECT_EQ(EncryptToBase64(cipher, plain, 5, raw, 7, false), 8);
    EXPECT_EQ(GetCipherOutputLength(cipher), 0);
    EXPECT_EQ(EncryptToBase64(cipher, plain, 5, raw, 8, false), 0);
    EXPECT_EQ(GetCipherOutputLength(cipher), 8);

    // Base64 mode: 12 characters and the NUL.
    EXPECT_EQ(EncryptToBase64(cipher, plain, 5, nullptr, 0, true), 13);
    char text[13];
    EXPECT_EQ(EncryptToBase64(cipher, plain, 5, text, 13, true), 0);
    EXPECT_EQ(GetCipherOutputLength(cipher), 13);
    EXPECT_EQ(text[12], '\0');

    EXPECT_EQ(DecryptFromBase64(cipher, raw, 8, nullptr, 0, false), 5);
    char back[8] = {};
    EXPECT_EQ(DecryptFromBase64(cipher, text, 12, back, sizeof back, true), 0);
    EXPECT_EQ(GetCipherOutputLength(cipher), 5);
    EXPECT_EQ(std::string(back, 5), "hello");
}

TEST(CipherString, DecryptString)
{
    TStringCipher cipher;
    CreateStringCipher(cipher, "keykeykeykey");
    // The text may carry its NUL or end with the deciphered bytes.
    for (int withNul : {0, 1}) {
        const char plain[] = "code 42";
        const int size = EncryptToBase64(cipher, plain, 7 + withNul, nullptr, 0, true);
        std::vector<char> text(size);
        EncryptToBase64(cipher, plain, 7 + withNul, text.data(), size, true);
        EXPECT_STREQ(DecryptString(cipher, text.data()).CStr(), "code 42");
    }
    EXPECT_STREQ(DecryptString(cipher, "").CStr(), "");
    // A text whose last deciphered byte is no pad count gives "", whatever
    // came before it.
    const char block[8] = {'c', 'o', 'd', 'e', ' ', '4', '2', '\x7F'};
    char raw[16];
    ASSERT_EQ(EncryptToBase64(cipher, block, 8, raw, sizeof raw, false), 0);
    char firstBlock[13] = {};
    Base64Encode(firstBlock, reinterpret_cast<const uint8_t*>(raw), 8);
    EXPECT_STREQ(DecryptString(cipher, firstBlock).CStr(), "");

    DestroyStringCipher(cipher);
    EXPECT_STREQ(DecryptString(cipher, "oHiNZgp9HHE=").CStr(), "");
}

}  // namespace
