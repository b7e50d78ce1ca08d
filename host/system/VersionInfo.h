#pragma once
#include <cstdint>
#include <string>

struct TVersionRecord {
    std::string productName;
    std::string internalName;
    uint16_t version[4] = {0, 0, 0, 0};  // major, minor, patch, build
};

// The program's version resource.
class IVersionInfo {
public:
    virtual ~IVersionInfo() = default;
    // False when the program carries no version record.
    virtual bool GetVersion(TVersionRecord& record) = 0;
};
