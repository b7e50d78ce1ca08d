/*
 * Checks the block cipher against published vectors and then the padding that the buffer functions
 * add and remove. Keys and blocks are written as hex text, turned into bytes and split into two
 * big-endian 32-bit halves, which the cipher changes in place. The padding tests encipher buffers
 * of several lengths, and also build blocks with a chosen last byte to see how much DecryptBuffer
 * keeps.
 */
#include "core/settings/Blowfish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads two digits at a time; a single digit left at the end is dropped.
std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Gives the enciphered block as 16 upper-case hex digits, the form of the tables below. It also
// deciphers the result and checks it against the plain text, so each vector tests both directions.
std::string EncryptOneBlock(const std::vector<uint8_t>& key, const std::string& plainHex)
{
    TBlowfish cipher;
    cipher.SetKey(key.data(), int(key.size()));
    const auto plain = FromHex(plainHex);
    // The first four bytes form the left half: 0123456789ABCDEF gives 0x01234567 and 0x89ABCDEF.
    uint32_t left = ReadBigEndian32(&plain[0]), right = ReadBigEndian32(&plain[4]);
    cipher.EncryptBlock(left, right);
    // Sixteen digits and the closing NUL.
    char text[17];
    // The fixed width keeps leading zeros, which some of the expected texts have.
    snprintf(text, sizeof text, "%08X%08X", left, right);
    // Deciphers copies, because DecryptBlock overwrites its arguments.
    uint32_t backLeft = left, backRight = right;
    cipher.DecryptBlock(backLeft, backRight);
    EXPECT_EQ(backLeft, ReadBigEndian32(&plain[0]));
    EXPECT_EQ(backRight, ReadBigEndian32(&plain[4]));
    return text;
}

struct EcbVector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// The published electronic-codebook test set of the algorithm.
const EcbVector kEcbVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

TEST(CipherBlowfish, PublishedEcbVectors)
{
    for (const EcbVector& v : kEcbVectors)
        EXPECT_EQ(EncryptOneBlock(FromHex(v.key), v.plain), v.cipher) << "key " << v.key;
}

// The published variable-key-length set: the first n bytes of one long key
// encipher FEDCBA9876543210. The 9-byte case is the length the string
// cipher uses.
TEST(CipherBlowfish, PublishedVariableKeyLengthVectors)
{
    // 24 bytes, one for each entry of expected.
    const auto longKey = FromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    const char* expected[] = {
        "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05", "B39E44481BDB1E6E",
        "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82", "15750E7A4F4EC577", "122BA70B3AB64AE0",
        "3A833C9AFFC537F6", "9409DA87A90F6BF2", "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F",
        "93142887EE3BE15C", "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
        "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
    };
    for (size_t n = 1; n <= longKey.size(); ++n) {
        // The first n bytes of the long key belong to entry n - 1, so the 9-byte key is checked
        // against expected[8].
        std::vector<uint8_t> key(longKey.begin(), longKey.begin() + n);
        EXPECT_EQ(EncryptOneBlock(key, "FEDCBA9876543210"), expected[n - 1]) << n << "-byte key";
    }
}

TEST(CipherBlowfish, PaddingAddsOneToEightBytesOfTheirCount)
{
    TBlowfish cipher;
    const uint8_t key[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    cipher.SetKey(key, sizeof key);
    const std::vector<uint8_t> text(20, 'a');
    // The lengths lie on and around the block size of 8, where the amount of padding changes.
    for (int n : {0, 1, 7, 8, 9, 16, 20}) {
        const auto enciphered = cipher.EncryptBuffer(text.data(), n);
        // Rounds down to whole blocks and adds one: 7 gives 8, 8 gives 16 and 20 gives 24. A
        // length that is already a multiple of 8 thus gets a full block of padding.
        EXPECT_EQ(int(enciphered.size()), (n & ~7) + 8) << n;
        const auto back = cipher.DecryptBuffer(enciphered.data(), int(enciphered.size()));
        // DecryptBuffer reads the count in the last byte and cuts that many bytes off: 24 - 4
        // leaves the 20 that went in.
        EXPECT_EQ(back, std::vector<uint8_t>(text.begin(), text.begin() + n)) << n;
    }
    // Nothing at all still gives one block of eight bytes of value 8.
    const auto empty = cipher.EncryptBuffer(nullptr, 0);
    uint32_t left = ReadBigEndian32(&empty[0]), right = ReadBigEndian32(&empty[4]);
    // Deciphers the bare block, since DecryptBuffer would remove the padding that is to be seen
    // here.
    cipher.DecryptBlock(left, right);
    EXPECT_EQ(left, 0x08080808u);
    EXPECT_EQ(right, 0x08080808u);
}

// Builds one block whose deciphered form ends in the given byte.
std::vector<uint8_t> BlockDecipheringTo(const TBlowfish& cipher, uint8_t lastByte)
{
    // In big-endian order the low byte of the right half is the last of the block. A last byte of
    // 3 makes the right half 0x45464703, so the bytes before it are not valid padding.
    uint32_t left = 0x41424344, right = 0x45464700u | lastByte;
    cipher.EncryptBlock(left, right);
    std::vector<uint8_t> block(8);
    WriteBigEndian32(&block[0], left);
    WriteBigEndian32(&block[4], right);
    return block;
}

TEST(CipherBlowfish, PadCountIsCheckedOnlyForItsRange)
{
    // No key is set: the same object enciphers and deciphers the block, so the outcome does not
    // depend on one.
    TBlowfish cipher;
    struct Case {
        uint8_t last;
        size_t kept;
    } cases[] = {
        {0, 8},     // no padding: the whole buffer
        {3, 5},     // the other pad bytes are not looked at
        {8, 0},     // the whole block was padding
        {9, 0},     // more than the buffer: nothing
        {0x80, 0},  // negative as a signed byte: nothing
        {0xFF, 0},
    };
    for (const Case& c : cases) {
        const auto block = BlockDecipheringTo(cipher, c.last);
        // A count from 0 to 8 is taken off the 8 bytes, so 3 leaves 5. Anything larger gives an
        // empty result.
        EXPECT_EQ(cipher.DecryptBuffer(block.data(), 8).size(), c.kept) << int(c.last);
    }
    // Without input there is no last byte to read, and the result is empty.
    EXPECT_TRUE(cipher.DecryptBuffer(nullptr, 0).empty());
}

}  // namespace
