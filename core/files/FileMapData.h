#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/base/String.h"

class IHostMapping;

// A whole file mapped read-only.
class TFileMapData {
public:
    TFileMapData();
    ~TFileMapData();

    // A leading "::" is dropped; false when the file cannot be mapped (an
    // empty file cannot).
    bool Open(TString path);
    void Close();
    const uint8_t* Data() const;
    size_t Size() const;

private:
    std::unique_ptr<IHostMapping> mMapping;
};
