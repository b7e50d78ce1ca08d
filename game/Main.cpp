/*
 * Gives the framework the game's settings, then hands GameMain to the platform's run function.
 */
#include "game/app/GameSettings.h"
#include "game/app/GameEntry.h"
#include "win32/platform/PlatformRun.h"

int main()
{
    SetGameSettings();
    return PlatformRun(&GameMain, false);
}
