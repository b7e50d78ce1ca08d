#pragma once

#include <cstdint>

// What owns animation tasks (a modal window) and lends them its clock.
class TTaskOwner {
public:
    virtual ~TTaskOwner() = default;

    // Unsigned milliseconds; may wrap.
    virtual uint32_t GetClockTime() = 0;
};
