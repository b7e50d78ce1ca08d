#pragma once
#include "host/system/Clock.h"

// The monotonic clock in milliseconds, cut to 32 bits.
class TLinuxClock : public IClock {
public:
    uint32_t GetTime() override;
    void Sleep(uint32_t ms) override;
    std::time_t GetWallTime() override;
};
