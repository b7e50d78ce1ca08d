#include "game/scenes/temple/TempleWayIn.h"

#include "core/runtime/GameState.h"
#include "game/scenes/temple/TempleDoor.h"

int32_t TempleWayIn(int32_t screen)
{
    TGameState* state = TGameState::GetInstance();
    if (!state)
        return screen;
    for (const TTempleDoorRow& door : kTempleDoors)
        if (door.screenId == screen)
            return state->GetState(door.finishedKey) == "1" && state->GetState(door.hallDoneKey) != "1"
                       ? door.hallScreenId
                       : screen;
    return screen;
}
