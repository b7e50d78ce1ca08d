/*
 * Answers identity queries from values set by the test, or from a counter for GUIDs.
 */
#include "host/system/FakeIdentity.h"

#include "host/system/LinuxIdentity.h"

bool TFakeIdentity::GetAdapterAddress(TAdapterAddress& address)
{
    if (!mAddress)
        return false;
    address = *mAddress;
    return true;
}

bool TFakeIdentity::NewGuid(TGuidBytes& guid)
{
    // Failure wins over a fixed GUID; neither advances the counter.
    if (mGuidFails)
        return false;
    if (mGuid) {
        guid = *mGuid;
        return true;
    }
    ++mGuidCount;
    guid.fill(0);
    // Low byte first: count 258 gives 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        guid[i] = static_cast<uint8_t>(mGuidCount >> (8 * i));
    MarkRandomGuid(guid);
    return true;
}
