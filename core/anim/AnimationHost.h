#pragma once

#include <cstdint>

class TTask;

// What animated sprites ask of the platform: its per-frame task list, in
// which their scripts run, and its random numbers. By default the platform
// answers; tests install a fake.
class IAnimationHost {
public:
    virtual ~IAnimationHost() = default;

    // The list owns the task from then on.
    virtual void AdoptTask(TTask* task) = 0;
    // Hands the task back without deleting it; false when the list does not
    // hold it.
    virtual bool RemoveTask(TTask* task) = 0;
    virtual uint32_t Rand() = 0;

    // The installed host, or the platform's; null without either.
    static IAnimationHost* GetInstance();
    // Null goes back to the platform.
    static void Install(IAnimationHost* host);
};
