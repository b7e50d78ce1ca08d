// Reads arbitrary bytes as an XML document, plain or in the ZXML container,
// and writes the tree back. The first byte chooses whether the rest is also
// read after packing it into a well-formed container, so the reader behind
// the container is reached as well as the container checks.
#include "core/settings/XmlContainer.h"
#include "core/settings/XmlNode.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool packRest = data[0] & 1;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);

    TXmlNode direct;
    direct.Parse(rest.data(), rest.size());
    direct.ToString();

    if (packRest) {
        const std::string packed = PackZxml(rest);
        TXmlNode viaContainer;
        viaContainer.Parse(packed.data(), packed.size());
        if (viaContainer.ToString() != direct.ToString() && !IsZxmlContainer(rest.data(), rest.size()))
            __builtin_trap();  // the container must read exactly like its text
    }
    return 0;
}
