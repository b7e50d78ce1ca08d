// The HTTP client's URL encoding on any text: only the 24 characters change,
// each into "%" and two upper-case hexadecimal digits, and decoding gives
// the text back.
#include "core/online/SimpleHttp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kEncoded[] = " \"#$%&+,/:;<=>?@[\\]^`{|}";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    std::abort();  // lower case or no digit at all
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    const std::string encoded = TSimpleHttp::UrlEncode(text.c_str()).CStr();
    std::string decoded;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            if (std::strchr(kEncoded, encoded[i]))
                std::abort();
            decoded += encoded[i];
            continue;
        }
        if (i + 2 >= encoded.size())
            std::abort();
        const char c = static_cast<char>(HexDigit(encoded[i + 1]) * 16 + HexDigit(encoded[i + 2]));
        if (!std::strchr(kEncoded, c))
            std::abort();
        decoded += c;
        i += 2;
    }
    if (decoded != text)
        std::abort();
    return 0;
}
