#pragma once

#include <cstdint>
#include <span>

// Finds a room keeps put away until a key set elsewhere brings them back to
// be found there: Mr Ferrand's suction cup and glass cutter once the
// library's diary has shown the way to his statue's arm, the library's
// things for the great scale once the professor's scroll has named them.
// The room brings them back on its first tick after the key, with the key
// that marks them back; until then its saved scene holds them put away.
struct TPutAwayFinds {
    int32_t screen;
    const char* broughtBy;
    const char* markedBackBy;
    // The items' names in the room's scene table.
    std::span<const char* const> items;
};

const TPutAwayFinds& FerrandsTools();
const TPutAwayFinds& TheScalesThings();
// How many finds the room of the screen still holds put away though their
// key is set: all of them until the room has brought them back; none before
// their key, once they are back, for another room, or without a game state.
int32_t FindsDueBack(int32_t screen);
