#pragma once
#include <cstdint>
#include <ctime>

// The system's millisecond timer and sleep (timeGetTime, Sleep).
class IClock {
public:
    virtual ~IClock() = default;

    // Milliseconds since an arbitrary start; wraps at 2^32, so callers compare
    // times through the signed difference.
    virtual uint32_t GetTime() = 0;

    virtual void Sleep(uint32_t ms) = 0;

    // Seconds since 1970 (UTC), for texts that show the local date and time.
    virtual std::time_t GetWallTime() = 0;
};
