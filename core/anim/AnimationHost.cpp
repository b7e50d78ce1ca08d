/*
 * Answers requests for tasks and random numbers from the platform unless another host is
 * installed.
 */
#include "core/anim/AnimationHost.h"

#include "core/runtime/Platform.h"

namespace {

class TPlatformAnimationHost : public IAnimationHost {
public:
    void AdoptTask(TTask* task) override { TPlatform::GetInstance()->AdoptTask(task); }
    bool RemoveTask(TTask* task) override { return TPlatform::GetInstance()->GetTaskList().Remove(task); }
    uint32_t Rand() override { return TPlatform::GetInstance()->Rand(); }
};

IAnimationHost* gInstalled = nullptr;

}  // namespace

IAnimationHost* IAnimationHost::GetInstance()
{
    static TPlatformAnimationHost platformHost;
    if (gInstalled)
        return gInstalled;
    // The platform host's methods use the platform directly, so it is handed out only while there
    // is one.
    return TPlatform::GetInstance() ? &platformHost : nullptr;
}

// Only the pointer is kept, so the caller still owns the host.
void IAnimationHost::Install(IAnimationHost* host) { gInstalled = host; }
