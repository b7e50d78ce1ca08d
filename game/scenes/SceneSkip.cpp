/*
 * Ties one action to a script function and to a scenario's skip hook, which carries the skip's own
 * address as its context, and unties the hooks at destruction.
 */
#include "game/scenes/SceneSkip.h"

#include <utility>

#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"

TSceneSkip::TSceneSkip(const char* function, std::function<void()> action) : mAction(std::move(action))
{
    Bind(function);
}

TSceneSkip::~TSceneSkip()
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    // Look the hooks up afresh: the scenario hooked may be gone.
    for (size_t i = 0; i < game->GetScenarioCount(); ++i) {
        CGameScenario* scenario = game->GetScenario(i);
        // The context tells whose hook it is: a scenario since hooked by another skip keeps that
        // one's.
        if (scenario->mSkipContext == this) {
            scenario->mSkipCallback = nullptr;
            scenario->mSkipContext = nullptr;
        }
    }
}

void TSceneSkip::Hook(CGameScenario& scenario)
{
    scenario.mSkipCallback = &TSceneSkip::RunHook;
    scenario.mSkipContext = this;
}

void TSceneSkip::RunHook(void* skip)
{
    if (skip)
        static_cast<TSceneSkip*>(skip)->Run();
}
