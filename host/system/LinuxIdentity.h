#pragma once
#include "host/system/Identity.h"

// The adapter address from getifaddrs: of the interfaces with a hardware
// address that are not loopback, the one with the lowest index. GUIDs from
// getrandom.
class TLinuxIdentity : public IIdentity {
public:
    bool GetAdapterAddress(TAdapterAddress& address) override;
    bool NewGuid(TGuidBytes& guid) override;
};

// Marks 16 random bytes as a version 4, variant 1 identifier in memory order.
void MarkRandomGuid(TGuidBytes& guid);
