#pragma once
// An auto-reset event, the kind a buffer's position notifications set: Set
// lets one Wait through (now or later) and the event clears itself again.

#include <condition_variable>
#include <cstdint>
#include <mutex>

class TSoundEvent {
public:
    void Set();
    // True when the event was set, or became set within the time.
    bool Wait(uint32_t milliseconds);

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mSet = false;
};
