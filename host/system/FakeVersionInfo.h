#pragma once
#include <optional>

#include "host/system/VersionInfo.h"

// A version record set by the test; nullopt means the program has none.
class TFakeVersionInfo : public IVersionInfo {
public:
    TFakeVersionInfo();
    bool GetVersion(TVersionRecord& record) override;
    void SetRecord(std::optional<TVersionRecord> record) { mRecord = std::move(record); }

private:
    std::optional<TVersionRecord> mRecord;
};
