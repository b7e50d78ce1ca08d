#pragma once
#include <optional>

#include "host/system/Identity.h"

// Fixed identity values, or failures. Without a fixed GUID each NewGuid gives
// the next of a counted sequence (bytes 0-3 count up from 1), so the values
// differ and are predictable.
class TFakeIdentity : public IIdentity {
public:
    bool GetAdapterAddress(TAdapterAddress& address) override;
    bool NewGuid(TGuidBytes& guid) override;

    // nullopt makes GetAdapterAddress fail.
    void SetAdapterAddress(std::optional<TAdapterAddress> address) { mAddress = address; }
    void SetGuid(std::optional<TGuidBytes> guid) { mGuid = guid; }
    void SetGuidFails(bool fails) { mGuidFails = fails; }

private:
    std::optional<TAdapterAddress> mAddress = TAdapterAddress{0x00, 0x1B, 0x21, 0x3C, 0x4D, 0x5E, 0, 0};
    std::optional<TGuidBytes> mGuid;
    bool mGuidFails = false;
    uint32_t mGuidCount = 0;
};
