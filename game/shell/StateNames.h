#pragma once
// The game-state values the game reads or writes besides its progress keys
// (ProgressKeys.def), each with why it is not one: a new game leaves them as
// they are and the saved game does not keep them.

namespace StateName {

// The player's sound switch: the player's file keeps it ("soundoff"), so it
// holds across games and is the same in every game the player plays.
inline constexpr char Mute[] = "mute";

}  // namespace StateName
