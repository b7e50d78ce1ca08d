/*
 * Publishes the one platform object through a global pointer and orders its teardown.
 */
#include "core/Platform.h"

#include "core/Config.h"

namespace {

TPlatform* gPlatform = nullptr;

}  // namespace

TPlatform::TPlatform(std::unique_ptr<IPlatformImpl> impl) : mImpl(std::move(impl))
{
    gPlatform = this;
}

TPlatform::~TPlatform()
{
    // GetInstance still answers during Shutdown, but gives null while mImpl is destroyed.
    mImpl->Shutdown();
    gPlatform = nullptr;
    mImpl.reset();
    ClearConfig();
    mListenerTasks.Clear();
}

TPlatform* TPlatform::GetInstance() { return gPlatform; }

void TPlatform::RemoveTask(TTask* task)
{
    mImpl->GetTaskList().Remove(task);
}
