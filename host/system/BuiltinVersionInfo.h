#pragma once
#include "host/system/VersionInfo.h"

// The version record compiled into the program (names and numbers come from
// the build's project version).
class TBuiltinVersionInfo : public IVersionInfo {
public:
    bool GetVersion(TVersionRecord& record) override;
};
