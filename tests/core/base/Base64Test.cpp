/*
 * Checks Base64 encoding and decoding against known pairs, a round trip and irregular input. The
 * Encode and Decode helpers size their buffers with the length functions, so each call through
 * them also checks the predicted length against the count written.
 */
#include "core/base/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Encode(const std::string& bytes)
{
    // The filler is outside the Base64 alphabet, so a position left unwritten shows in the
    // comparison.
    std::string out(Base64EncodedLength(int(bytes.size())), '?');
    const int written = Base64Encode(out.data(), reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
    EXPECT_EQ(written, int(out.size()));
    return out;
}

std::string Decode(const std::string& text)
{
    std::vector<uint8_t> out(Base64DecodedLength(int(text.size())));
    const int n = Base64Decode(out.data(), text.data(), int(text.size()));
    // The predicted length is only an upper bound: "Zg==" reserves 3 bytes and yields 1.
    EXPECT_LE(n, int(out.size()));
    return std::string(out.begin(), out.begin() + n);
}

TEST(Base64, Rfc4648Vectors)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Encode(plain), encoded);
        EXPECT_EQ(Decode(encoded), plain);
    }
}

TEST(Base64, AllByteValuesRoundTrip)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    const std::string text = Encode(bytes);
    EXPECT_EQ(text.substr(0, 8), "AAECAwQF");
    // Finding both characters shows that the input reaches the alphabet's last two values, 62 and
    // 63.
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Decode(text), bytes);
}

TEST(Base64, ShortInputIsReadAsIfPadded)
{
    // Six characters count as two groups of four, so 2 * 3 = 6 bytes are reserved though the next
    // line decodes only 4.
    EXPECT_EQ(Base64DecodedLength(6), 6);
    EXPECT_EQ(Decode("Zm9vYg"), "foob");    // as "Zm9vYg=="
    EXPECT_EQ(Decode("Zm9vYmE"), "fooba");  // as "Zm9vYmE="
    EXPECT_EQ(Base64DecodedLength(12), 9);
    EXPECT_EQ(Base64EncodedLength(0), 0);
    EXPECT_EQ(Base64EncodedLength(8), 12);
}

TEST(Base64, ForeignCharactersAndInnerPaddingStayInTheBuffer)
{
    // Neither rejects; a padded group in the middle keeps only its own bytes.
    EXPECT_EQ(Decode("Zg==Zm8="), "ffo");
    EXPECT_EQ(Decode("****").size(), 3u);
}

}  // namespace
