// The system report ("dxdiag.xml") as the statistics read it: any document
// gives no entries or whole sections of them (8, then 16 and 6 more), with
// "none" exactly where an entry was not found.
#include "core/online/MetricsRecorder.h"
#include "core/settings/XmlNode.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TXmlNode document;
    document.Parse(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names, values;
    TMetricsRecorder::ReadSystemReport(document, names, values);
    const size_t count = values.size();
    if (count != 0 && count != 8 && count != 14 && count != 24 && count != 30)
        std::abort();
    const size_t missing = size_t(std::count(values.begin(), values.end(), "none"));
    // An entry whose text is "none" counts on both sides.
    if (names.size() > count || count - names.size() > missing)
        std::abort();
    return 0;
}
