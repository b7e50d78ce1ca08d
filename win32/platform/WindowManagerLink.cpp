/*
 * Connects the platform and the window manager in both directions. An adapter answers the
 * manager's questions about time, foreground state, display and mouse from the platform, and
 * passes quit requests and tasks on to it. The free functions let the platform drive the manager
 * through a pointer that may be null. The window script can only be installed once a manager
 * exists.
 */
#include "win32/platform/WindowManagerLink.h"

#include <memory>

#include "core/online/OnlineRegistration.h"
#include "core/runtime/GameStateScript.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScript.h"
#include "win32/platform/PlatformImpl.h"

namespace {

class TPlatformWindowManagerHost : public IWindowManagerHost {
public:
    explicit TPlatformWindowManagerHost(TPlatformImpl& platform) : mPlatform(platform) {}

    uint32_t GetTimer() override { return mPlatform.GetTimer(); }
    bool IsForeground() override { return mPlatform.IsForeground(); }
    bool IsHostedOrEmbedded() override { return mPlatform.GetOptions().externalHost || mPlatform.IsEmbedded(); }
    bool IsDisplayUsable() override { return mPlatform.IsDisplayUsable(); }
    bool IsDisplayReady() override { return mPlatform.IsDisplayReady(); }
    int GetMouseMode() override { return mPlatform.GetMouseMode(); }
    void PostQuit(int exitCode) override { mPlatform.PostQuit(exitCode); }
    void RunFrameTasks() override { mPlatform.GetTaskList().Run(1); }
    void AdoptTask(TTask* task) override { mPlatform.GetTaskList().PushBack(task); }

private:
    // Held by reference, so the platform has to outlive the manager that owns this adapter.
    TPlatformImpl& mPlatform;
};

}  // namespace

TWindowManager* CreateWindowManager(TPlatformImpl& platform)
{
    return new TWindowManager(std::make_unique<TPlatformWindowManagerHost>(platform));
}

void DestroyWindowManager(TWindowManager* manager) { delete manager; }

bool IsWindowManagerBusy(const TWindowManager* manager) { return manager && manager->IsMoviePlaying(); }

bool IsWindowManagerInputBlocked(const TWindowManager* manager) { return manager && manager->IsInputBlocked(); }

void InvalidateWindowManager(TWindowManager* manager)
{
    if (manager)
        manager->Invalidate();
}

uint32_t WindowManagerWait(TWindowManager* manager) { return manager ? manager->MillisecondsToNextPass() : 1; }

bool GetWindowManagerRootSize(const TWindowManager* manager, int& width, int& height)
{
    // A null manager and a manager without a root window end in the same way: false, with width
    // and height left untouched.
    const TWindow* root = manager ? manager->GetRootWindow() : nullptr;
    if (!root)
        return false;
    width = root->GetWidth();
    height = root->GetHeight();
    return true;
}

void InstallWindowScript(TWindowManager* manager)
{
    // A second call keeps the script already installed, so its state survives and nothing is
    // registered twice.
    if (!manager || manager->GetScript())
        return;
    auto* script = new TWindowScript;
    // The functions go into the script's state before the manager gets the script, so it is never
    // installed without them.
    RegisterGameStateScriptFunctions(script->GetState());
    // The manager hands the script to the per-frame task list, which owns it.
    manager->SetScript(script);
    RegisterOnlineWindowTypes(*manager);
}

void SetWindowManagerScriptTextMode(TWindowManager* manager, int mode)
{
    if (manager)
        manager->SetScriptTextMode(mode != 0);
}

void StopWindowManagerMovie(TWindowManager* manager)
{
    // The condition covers both a null manager and one that has no script yet; either way there is
    // no movie to stop.
    if (IWindowScriptHost* script = manager ? manager->GetScript() : nullptr)
        script->StopMovieIfAny();
}
