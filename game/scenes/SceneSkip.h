#pragma once

#include <functional>

#include "core/script/OwnedScriptFunctions.h"

class CGameScenario;

// A scene's skip as the player and the developer reach it: a global script
// function, which the screen script gives the skip button, and the skip hook
// of the scene's scenario, which the mini-game bar's "SkipMiniGame" and the
// developer key call. The scene made last owns the function's name. Both go
// with the skip: a call through the function does nothing once its scene is
// gone, and every scenario whose hook still names the skip is cleared, for
// the game object keeps scenarios after their windows.
class TSceneSkip {
public:
    // Binds the global function of the name to the action.
    TSceneSkip(const char* function, std::function<void()> action);
    ~TSceneSkip();
    TSceneSkip(const TSceneSkip&) = delete;
    TSceneSkip& operator=(const TSceneSkip&) = delete;

    // The scenario's skip hook runs the action from now on.
    void Hook(CGameScenario& scenario);

private:
    void Run() { mAction(); }
    static void RunHook(void* skip);
    // Binds the function in the window manager's script.
    void Bind(const char* function);

    const std::function<void()> mAction;
    TOwnedScriptFunctions mScriptFunctions;
};
