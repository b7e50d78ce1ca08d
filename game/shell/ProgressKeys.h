#pragma once

#include <cstdint>

#include "core/base/String.h"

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
#define PROGRESS_INT(name, start) {#name, false, start},
#define PROGRESS_TEXT(name) {#name, true, 0},
#include "game/shell/ProgressKeys.def"
#undef PROGRESS_INT
#undef PROGRESS_TEXT
};

// Each key by its name, so that its text is written once, in the list, and a
// slip in a key's name does not compile: ProgressKey::MuseumFinished.
namespace ProgressKey {
#define PROGRESS_INT(name, start) inline constexpr char name[] = #name;
#define PROGRESS_TEXT(name) inline constexpr char name[] = #name;
#include "game/shell/ProgressKeys.def"
#undef PROGRESS_INT
#undef PROGRESS_TEXT
}  // namespace ProgressKey

// The key's value in the game state; "0" without a game state.
TString ReadKey(const char* key);
// Whether the key holds "1"; false without a game state.
bool ReadFlag(const char* key);
// Whether the key holds anything but "0", as a key never written does; false
// without a game state.
bool IsKeySet(const char* key);
// A number key's value; 0 without a game state.
int32_t ReadNumber(const char* key);
// Nothing without a game state.
void WriteKey(const char* key, int32_t value);
