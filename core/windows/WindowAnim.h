#pragma once

#include "core/runtime/AnimTask.h"

class TWindow;

// The task that gives a window its timer: it lives in the task list of the
// window's modal window, runs on that window's clock and calls the window's
// OnTimer at each step. The window and its task point at each other; either
// clears the other's link when it goes, so neither reaches a deleted one.
class TWindowAnim : public TAnimTask {
public:
    explicit TWindowAnim(TWindow* window) : mWindow(window) {}
    ~TWindowAnim() override;

    // False (finished) once the window is gone or stopped its timer.
    bool Step() override;

    void ForgetWindow() { mWindow = nullptr; }

private:
    TWindow* mWindow;
};
