#pragma once

#include <cstdint>

// The way into an element temple from outside, by its door's screen: the
// altar's hall while the door stands open and the hall holds work (its
// altar not yet opened), else the door. The door's words, the one way in
// the story gives, show once: a player who left the hall, or quit while
// they were open, finds the hall again this way. A finished hall is left
// behind its door, so that its opening does not play again. Any screen that
// is no temple's door is its own way in, as is every screen without a game
// state.
int32_t TempleWayIn(int32_t screen);
