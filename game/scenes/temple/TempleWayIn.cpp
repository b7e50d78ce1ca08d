#include "game/scenes/temple/TempleWayIn.h"

#include "core/runtime/GameState.h"
#include "game/scenes/temple/TempleDoor.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"

int32_t TempleWayIn(int32_t screen)
{
    TGameState* state = TGameState::GetInstance();
    const TScreenRow* row = FindScreenRow(screen);
    // The hall shares its door's place on the temple map, and is the one
    // searched there.
    const TScreenRow* hall = row ? FindSearchedAtPlace(row->place.map, row->place.window) : nullptr;
    if (!state || !hall)
        return screen;
    for (const TTempleDoorRow& door : kTempleDoors)
        if (door.screenId == screen)
            return ReadFlag(door.finishedKey) && !ReadFlag(door.hallDoneKey) ? hall->id : screen;
    return screen;
}
