#pragma once

struct lua_State;

// Sets the game-state functions as globals of the script state:
//   GetState(name) -> text        _SetState(name, value)
//   QueryMuteGame(), QueryRestartMode(), QueryJumpToMenu() -> booleans
// Texts cross as UTF-8; a wide-string argument is converted. They act on
// TGameState::GetInstance() at each call: without a game state a read gives
// "", a change is skipped and the queries answer false.
void RegisterGameStateScriptFunctions(lua_State* L);
