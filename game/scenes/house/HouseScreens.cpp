/*
 * Gives the four house screens as one table, each row tying a screen id to its script, window
 * name, kind and the function that creates its window.
 */
#include "game/scenes/house/HouseScreens.h"

#include "game/scenes/house/ProfBagWindow.h"
#include "game/scenes/house/ProfHause.h"
#include "game/scenes/house/ProfPuzzleWindow.h"
#include "game/scenes/house/ProfSafeWindow.h"

namespace {

using enum TScreenKind;
using enum TScreenMap;
using enum EScreen;

}  // namespace

std::span<const TScreenRow> HouseScreens()
{
    // Static, because the returned span only points at the rows: a local array would be gone by
    // the time the caller read it.
    static const TScreenRow screens[] = {
        {ScreenId(ProfHause),
         "scripts/profhause.lua",
         "profhausewindow",
         Location,
         {.map = Chapter, .window = "Profhause"},
         &CProfHause::Create},
        // The safe and the bag open on hunts: they have the scenes' bars.
        {ScreenId(ProfSafe), "scripts/profsafe.lua", "ProfsafeWindow", Location, {}, &CProfSafeWindow::Create},
        {ScreenId(ProfPuzzle), "scripts/profpuzle.lua", "ProfPuzzleWindow", Puzzle, {}, &CProfPuzzleWindow::Create},
        {ScreenId(ProfBag), "scripts/profbag.lua", "ProfbagWindow", Location, {}, &CProfBagWindow::Create},
    };
    return screens;
}
