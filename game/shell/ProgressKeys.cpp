/*
 * Reads and writes progress keys through the one shared game state; the flag and number readers
 * work from the text ReadKey returns, so its fallback decides theirs.
 */
#include "game/shell/ProgressKeys.h"

#include "core/runtime/GameState.h"

TString ReadKey(const char* key)
{
    TGameState* state = TGameState::GetInstance();
    return state ? state->GetState(key) : TString("0");
}

bool ReadFlag(const char* key) { return ReadKey(key) == "1"; }

bool IsKeySet(const char* key) { return ReadKey(key) != "0"; }

int32_t ReadNumber(const char* key) { return ReadKey(key).ToInt(); }

void WriteKey(const char* key, int32_t value)
{
    if (TGameState* state = TGameState::GetInstance())
        state->SetStateInt(key, value);
}
