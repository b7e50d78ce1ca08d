#pragma once
// Which player solves the puzzle of a screen, for a player of the game that
// follows no script of the story: the screen's id, the progress key that
// says its puzzle is solved, and a new player for it.

#include <cstdint>
#include <memory>

#include "tests/assets/support/WalkthroughDriver.h"

struct TScreenPuzzle {
    int32_t screen;
    const char* solvedKey;
    std::unique_ptr<IPuzzlePlayer> (*makePlayer)();
};

// Null for a screen without a puzzle of its own (a hunt, a map).
const TScreenPuzzle* FindScreenPuzzle(int32_t screen);
