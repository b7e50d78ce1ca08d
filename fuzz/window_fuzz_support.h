#pragma once
// A clock the harness moves by hand, and a window manager's host on it with
// no display, always in front: what the window harnesses run windows in.

#include <cstdint>

#include "core/base/Clock.h"
#include "core/runtime/Task.h"
#include "core/windows/WindowManagerHost.h"

class TFuzzTimer : public ITimerSource {
public:
    uint32_t GetTimer() override { return now; }
    uint32_t now = 0;
};

class TFuzzWindowHost : public IWindowManagerHost {
public:
    explicit TFuzzWindowHost(TFuzzTimer& timer) : mTimer(timer) {}
    uint32_t GetTimer() override { return mTimer.GetTimer(); }
    bool IsForeground() override { return true; }
    bool IsHostedOrEmbedded() override { return false; }
    bool IsDisplayUsable() override { return false; }
    bool IsDisplayReady() override { return false; }
    int GetMouseMode() override { return 0; }
    void PostQuit(int) override {}
    void RunFrameTasks() override {}
    void AdoptTask(TTask* task) override { delete task; }

private:
    TFuzzTimer& mTimer;
};
