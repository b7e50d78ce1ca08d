#pragma once
#include <array>
#include <cstdint>

using TAdapterAddress = std::array<uint8_t, 8>;
using TGuidBytes = std::array<uint8_t, 16>;

// Machine identity and fresh identifiers (GetAdaptersInfo, CoCreateGuid).
class IIdentity {
public:
    virtual ~IIdentity() = default;

    // The first network adapter's hardware address, zero-filled to 8 bytes.
    // False when there is none.
    virtual bool GetAdapterAddress(TAdapterAddress& address) = 0;

    // A new random (version 4) identifier in its memory order: first field
    // little-endian, then the second and third fields, then the last 8 bytes.
    virtual bool NewGuid(TGuidBytes& guid) = 0;
};
