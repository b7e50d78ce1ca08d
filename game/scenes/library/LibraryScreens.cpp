/*
 * Supplies the two library screens' rows, each tying a screen id to its script, its window name
 * and the function that creates the window.
 */
#include "game/scenes/library/LibraryScreens.h"

#include "game/scenes/library/ElBibliotheque.h"
#include "game/scenes/library/ElbibRestaurator.h"
#include "game/shell/ProgressKeys.h"

namespace {

using enum TScreenKind;
using enum TScreenMap;
using enum EScreen;

}  // namespace

std::span<const TScreenRow> LibraryScreens()
{
    // Static because the returned span only points at the rows: a local array would be gone once
    // the function returns.
    static const TScreenRow screens[] = {
        {ScreenId(ElBibliotheque),
         "scripts/elbibliotheque.lua",
         "elbibliothequewindow",
         Location,
         {.map = Chapter, .window = "Airport"},
         &CElBibliotheque::Create},
        // The restorer takes its blade from the inventory: it has the
        // scenes' bars.
        {ScreenId(ElbibRestaurator),
         "scripts/restaurator.lua",
         "restauratorwindow",
         Location,
         {},
         &CElbibRestaurator::Create},
    };
    return screens;
}
