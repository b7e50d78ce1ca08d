// The window layer's text conversions over arbitrary bytes: typed text and
// clipboard text from other programs.
#include <cstdlib>
#include <string>
#include <vector>

#include "host/window/WindowText.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Every surrogate belongs to a pair.
bool IsWellFormed(const std::vector<uint16_t>& units)
{
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] < 0xD800 || units[i] > 0xDFFF)
            continue;
        if (units[i] > 0xDBFF || i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
            return false;
        ++i;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);

    std::vector<uint16_t> units = WindowUtf8ToUtf16(bytes);
    Check(IsWellFormed(units));
    std::string utf8 = WindowUtf16ToUtf8(units);
    Check(WindowUtf8ToUtf16(utf8) == units);

    // The clipboard's Unicode form ends in a zero unit and reads back to the
    // text up to its first NUL.
    std::string unicode = WindowUtf8ToUnicodeText(utf8);
    Check(unicode.size() % 2 == 0 && unicode.size() >= 2);
    Check(unicode[unicode.size() - 1] == 0 && unicode[unicode.size() - 2] == 0);
    Check(WindowUnicodeTextToUtf8(unicode) == utf8.substr(0, utf8.find('\0')));

    // The same bytes as clipboard data of another program.
    std::string fromClipboard = WindowUnicodeTextToUtf8(bytes);
    Check(WindowUtf16ToUtf8(WindowUtf8ToUtf16(fromClipboard)) == fromClipboard);
    return 0;
}
