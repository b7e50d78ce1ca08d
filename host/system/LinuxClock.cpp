/*
 * Reads clocks and sleeps through POSIX calls; the millisecond count starts again from 0 after
 * 2^32 ms, about 49.7 days.
 */
#include "host/system/LinuxClock.h"

#include <cerrno>
#include <time.h>

uint32_t TLinuxClock::GetTime()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

void TLinuxClock::Sleep(uint32_t ms)
{
    timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // A signal ends the sleep early; the time left is written back into wait, so only the
    // remainder is slept.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

std::time_t TLinuxClock::GetWallTime() { return std::time(nullptr); }
