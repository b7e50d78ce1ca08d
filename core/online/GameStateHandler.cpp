/*
 * Neutral defaults for a handler: GetState hands the caller's own value back, the four queries
 * answer no, and Shutdown only sets a flag.
 */
#include "core/online/GameStateHandler.h"

const char* TGameStateHandler::GetState(const char*, const char* value)
{
    return value;
}

bool TGameStateHandler::QueryRestartMode()
{
    return false;
}

bool TGameStateHandler::QueryJumpToMenu()
{
    return false;
}

bool TGameStateHandler::QueryMuteGame()
{
    return false;
}

bool TGameStateHandler::QueryPauseGame()
{
    return false;
}

void TGameStateHandler::Shutdown()
{
    mShutDown = true;
}
