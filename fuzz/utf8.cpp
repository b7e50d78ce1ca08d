// The UTF-8 decoder and the UTF-8/UTF-16 converters over arbitrary bytes.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/Utf.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// A wide text in which every surrogate belongs to a pair.
bool IsWellFormed(const std::u16string& w)
{
    for (size_t i = 0; i < w.size(); ++i) {
        if (!IsSurrogate(w[i]))
            continue;
        if (w[i] > 0xDBFF || i + 1 == w.size() || w[i + 1] < 0xDC00 || w[i + 1] > 0xDFFF)
            return false;
        ++i;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly sized and terminated, so that a read past the NUL is caught.
    std::vector<char> text(data, data + size);
    text.push_back(0);
    for (const char* p = text.data(); *p; ++p)
        DecodeUtf8Char(p);

    std::u16string wide = Utf8ToUtf16(text.data());
    Check(IsWellFormed(wide));
    TString utf8 = Utf16ToUtf8(wide.c_str());
    Check(std::u16string(Utf8ToUtf16(utf8)) == wide);
    // Valid input comes back byte for byte.
    if (wide.find(u'\uFFFD') == std::u16string::npos)
        Check(std::strcmp(utf8.CStr(), text.data()) == 0);

    // The same bytes read as UTF-16 units.
    std::vector<char16_t> units(size / 2 + 1, 0);
    std::memcpy(units.data(), data, size / 2 * 2);
    TString fromWide = Utf16ToUtf8(units.data());
    std::u16string back = Utf8ToUtf16(fromWide);
    if (IsWellFormed(units.data()))
        Check(back == units.data());
    Check(Utf16ToUtf8(back.c_str()) == fromWide);
    return 0;
}
