/*
 * Creates game-state handlers and registers them with TGameState. Both functions hold the new
 * handler in a unique_ptr until it is ready, then release it into AddHandler, so an early return
 * frees it.
 */
#include "win32/platform/OnlineLink.h"

#include "core/online/DllGameState.h"
#include "core/online/PostMetricsHandler.h"
#include "core/runtime/GameState.h"
#include "win32/platform/PlatformImpl.h"

void AddStatisticsHandler(TPlatformImpl& platform, TStatisticsHandlerKind kind)
{
    THostServices& host = platform.Host();
    const TMetricsServices services{platform.GetTimerSource(), *host.clock, platform.GetDeviceCaps(),
                                    host.diagnostics.get()};
    // Stays empty for a kind with no branch below or when Create returns null, and then nothing is
    // added.
    std::unique_ptr<TMetricsGameStateHandler> handler;
    if (kind == TStatisticsHandlerKind::Brinkwatch)
        handler = TBrinkwatchHandler::Create(services);
    else if (kind == TStatisticsHandlerKind::PostMetrics)
        handler = TPostMetricsHandler::Create(services);
    if (handler)
        TGameState::AddHandler(handler.release());
}

bool LoadGameStateModule(TPlatformImpl& platform, const TString& fileName)
{
    auto module = std::make_unique<TDllGameState>(*platform.Host().modules, platform.GetProgramFolder());
    // A module that fails to load is destroyed on return and never reaches the game state.
    if (!module->Load(fileName))
        return false;
    TGameState::GetInstance();
    TGameState::AddHandler(module.release());
    return true;
}
