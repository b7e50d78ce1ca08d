// The exclusion list ("final.txt"): parses the input, adding or (with an odd
// first byte) removing names, then asks about a few names.
#include <cstddef>
#include <cstdint>

#include "core/files/VirtualFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool add = (data[0] & 1) == 0;
    const TString text(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    ParseExclusionList(text, true);
    ParseExclusionList(text, add);
    IsExcluded("settings.xml");
    IsExcluded(text);
    ClearExclusionList();
    return 0;
}
