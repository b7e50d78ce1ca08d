#pragma once

#include <vector>

#include "core/base/String.h"

// A saved game in the player folder that no players' list leads to, as a
// damaged list leaves the games of the players it lost: found by its file
// name, which is its player's name, "_" and a number (PlayerFileName).
struct TUnlistedSavedGame {
    // Under "user:".
    TString fileName;
    TString playerName;
    // Whether it reads as a saved game; a damaged one is still its player's.
    bool whole = false;
};

// The saved games of the player folder that none of the listed file names
// leads to: the whole ones first, then the damaged ones, each in the order
// of their file names.
std::vector<TUnlistedSavedGame> FindUnlistedSavedGames(const std::vector<TString>& listedFileNames);
