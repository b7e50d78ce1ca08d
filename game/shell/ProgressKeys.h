#pragma once

#include <cstdint>

// A progress key: a game-state value that is part of a player's progress and
// of the saved game, and the value a new game starts it at.
struct TProgressKey {
    const char* name;
    // A text key starts empty; an integer key starts at its start value.
    bool text;
    int32_t start;
};

// The keys in the order the saved game writes them.
inline constexpr TProgressKey kProgressKeys[] = {
#define PROGRESS_INT(name, start) {name, false, start},
#define PROGRESS_TEXT(name) {name, true, 0},
#include "game/shell/ProgressKeys.def"
#undef PROGRESS_INT
#undef PROGRESS_TEXT
};
