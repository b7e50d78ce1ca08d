/*
 * Runs screen scripts early, either one per pass in CPreloadTask or all at once in RunPreloadNow.
 * Both keep to one order: BeginBusy, the scripts, HoldPreloaded, the scratch window deleted,
 * EndBusy. Holding comes before the delete, so that assets only the scratch window keeps alive can
 * still be held.
 */
#include "game/shell/PreloadRequest.h"

#include "core/runtime/AssetManager.h"
#include "core/runtime/Platform.h"
#include "core/script/ScriptQuote.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/shell/GameMain.h"

namespace {

constexpr uint32_t kStepMilliseconds = 16;

void RunScript(TModalWindow* scratch, const TString& name)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (manager && name.Length() != 0)
        manager->RunScript(scratch, name);
}

// What the scripts loaded stays loaded for the screen they were run for.
void HoldWhatWasLoaded(CGameMain& game)
{
    if (TAssetManager* assets = TAssetManager::GetInstance())
        game.HoldPreloaded(assets->LiveAssets());
}

uint32_t Now()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetTimer() : 0;
}

}  // namespace

CPreloadTask::CPreloadTask(PreloadRequest request) : mRequest(std::move(request))
{
    // With the game already gone BeginBusy is not called, and mEnded keeps End from calling
    // EndBusy.
    if (auto game = mRequest.game.lock())
        (*game)->BeginBusy();
    else
        mEnded = true;
}

CPreloadTask::~CPreloadTask() { End(); }

bool CPreloadTask::Run()
{
    if (mEnded || mRequest.game.expired()) {
        End();
        return false;
    }
    if (!mScratch)
        mScratch = new TModalWindow;
    while (mNext < mRequest.names.size() && mRequest.names[mNext].Length() == 0)
        ++mNext;
    if (mNext < mRequest.names.size())
        RunScript(mScratch, mRequest.names[mNext++]);
    // Empty names at the end cost one more pass: for {"a", ""} the first runs "a" and returns
    // true, the second skips "" and ends.
    if (mNext < mRequest.names.size())
        return true;
    // Locked anew, as the script just run may have ended the game.
    if (auto game = mRequest.game.lock())
        HoldWhatWasLoaded(**game);
    End();
    return false;
}

void CPreloadTask::End()
{
    delete mScratch;
    mScratch = nullptr;
    // Run and the destructor both come here; EndBusy must answer BeginBusy only once.
    if (mEnded)
        return;
    mEnded = true;
    if (auto game = mRequest.game.lock())
        (*game)->EndBusy();
}

void RunPreloadNow(CGameMain& game, const std::vector<TString>& names, const std::function<void()>& step)
{
    if (names.empty() || !TWindowManager::GetInstance())
        return;
    uint32_t last = Now();
    game.BeginBusy();
    auto* scratch = new TModalWindow;
    for (const TString& name : names) {
        // Unsigned, so it holds when the timer wraps: from 4294967290 to 10 is 16, and step runs.
        if (Now() - last >= kStepMilliseconds) {
            step();
            // Read again after step, so its own time does not count.
            last = Now();
        }
        RunScript(scratch, name);
    }
    HoldWhatWasLoaded(game);
    delete scratch;
    game.EndBusy();
}

TModalWindow* CGameMain::StartPreload(const std::vector<TString>& names)
{
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->AdoptTask(new CPreloadTask({mLifeToken, names}));
    // No script has run yet: this is the window on top now, not one the preload builds.
    TWindowManager* manager = TWindowManager::GetInstance();
    return manager ? manager->GetTopModal() : nullptr;
}

TModalWindow* CGameMain::StartPreloadOrShow(const TString& name, bool show)
{
    if (!show)
        return StartPreload({name});
    RunInTopModal("DoModal(" + QuoteScriptString(name) + ");");
    // Cleared only after the DoModal call, so what an earlier preload held is still there when it
    // is made.
    mPreloaded.clear();
    TWindowManager* manager = TWindowManager::GetInstance();
    return manager ? manager->GetTopModal() : nullptr;
}
