#pragma once

#include <cstdint>
#include <span>

#include "core/base/String.h"

// A room of the museum and when it is done: every key given is "1" (its
// scene is then gone or holds nothing more). The story may end with rooms
// not done, so the museum's end and the maps tell of them by these.
struct TMuseumRoom {
    int32_t screen;
    const char* doneKeys[4];
    // The label of the room's name as a sentence says it ("the museum
    // store").
    const char* name;
};

// The back hall, the reception, then the rooms in the order of the plan.
std::span<const TMuseumRoom> MuseumRooms();
// The room of the screen, or null.
const TMuseumRoom* FindMuseumRoom(int32_t screen);
// False without a game state.
bool IsMuseumRoomDone(const TMuseumRoom& room);
// Whether any room is not done; false without a game state.
bool HasMuseumRoomsLeft();
// Whether the player has been into a room past the reception before going
// through its double door (a game of the time when the travel map led there
// first): each room's first words mark a visit. False without a game state.
bool HasEnteredTheBackRooms();
// The rooms not done, named as a sentence lists them ("the reception, the
// chamber of curiosities and the museum store"); empty when every room is
// done or there is no game state.
TString NameMuseumRoomsLeft();
// How many of the Ixtlacoya show's pieces found in the reception (the
// things of the show room's two cases) are carried; 0 without a game.
int32_t ShowPiecesCarried();
constexpr int32_t kShowPieceCount = 2;
