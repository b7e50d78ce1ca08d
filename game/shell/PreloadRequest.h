#pragma once
// Preloads: the scripts of the coming screens run ahead of time against a
// scratch modal window that is never shown, while the game object is busy,
// so that the windows they build leave out what would start a screen. They
// run on the main thread (the script state and the assets are not
// thread-safe): a preload task on the platform's task list runs one script
// per pass, or the splash window runs them all inside one of its ticks.
// What they loaded is held by the game object (CGameMain::HoldPreloaded)
// once the scratch window is gone, until the next screen is shown.

#include <functional>
#include <memory>
#include <vector>

#include "core/base/String.h"
#include "core/runtime/Task.h"

class CGameMain;
class TModalWindow;

// What a preload runs: the scripts in order (empty names are skipped), for
// the game object behind the life token.
struct PreloadRequest {
    std::weak_ptr<CGameMain*> game;
    std::vector<TString> names;
};

// Runs the request's scripts one per pass of its task list and keeps the
// game busy from its making until the last has run (or the task is dropped).
// A game object gone meanwhile ends it without running anything more.
class CPreloadTask : public TTask {
public:
    explicit CPreloadTask(PreloadRequest request);
    ~CPreloadTask() override;
    CPreloadTask(const CPreloadTask&) = delete;
    CPreloadTask& operator=(const CPreloadTask&) = delete;

    // False once every script has run.
    bool Run() override;

private:
    // Lets go of the scratch window and of the game's busy count.
    void End();

    PreloadRequest mRequest;
    size_t mNext = 0;
    TModalWindow* mScratch = nullptr;
    bool mEnded = false;
};

// Runs the scripts at once against a scratch window while the game is busy.
// Before each script, when 16 ms or more have passed since the start or the
// last step, step runs (the splash picture's countdown goes on meanwhile).
void RunPreloadNow(CGameMain& game, const std::vector<TString>& names, const std::function<void()>& step);
