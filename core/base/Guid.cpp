/*
 * Packs the host's sixteen GUID bytes into four words, lowest byte first: bytes 01 02 03 04 give
 * 0x04030201.
 */
#include "core/base/Guid.h"

#include "host/system/Identity.h"

bool CreateGuid(IIdentity& identity, uint32_t words[4])
{
    TGuidBytes bytes{};
    bool ok = identity.NewGuid(bytes);
    for (int w = 0; w < 4; ++w) {
        words[w] = 0;
        if (!ok)
            continue;
        for (int b = 3; b >= 0; --b)
            words[w] = (words[w] << 8) | bytes[w * 4 + b];
    }
    return ok;
}
