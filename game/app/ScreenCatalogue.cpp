/*
 * Joins the folders' screen rows into one table and derives two lists from it: the screens that
 * have a class, and the window types to register. Each list is built at its first call and then
 * kept; the derived ones call ScreenRows themselves, so they may be asked for in any order.
 */
#include "game/app/ScreenCatalogue.h"

#include <vector>

#include "core/base/Log.h"
#include "game/maps/MapScreens.h"
#include "game/menus/MenuScreens.h"
#include "game/scenes/house/HouseScreens.h"
#include "game/scenes/library/LibraryScreens.h"
#include "game/scenes/museum/MuseumScreens.h"
#include "game/scenes/temple/TempleScreens.h"
#include "game/scenes/village/VillageScreens.h"

// The folders' lists joined in the story's order: the menu, the chapters,
// the maps.
std::span<const TScreenRow> ScreenRows()
{
    // The returned spans point into this vector, which does not change once built, so they stay
    // valid.
    static const std::vector<TScreenRow> screens = [] {
        std::vector<TScreenRow> joined;
        for (const std::span<const TScreenRow> list : {MenuScreens(), HouseScreens(), MuseumScreens(), LibraryScreens(),
                                                       VillageScreens(), TempleScreens(), MapScreens()})
            joined.insert(joined.end(), list.begin(), list.end());
        return joined;
    }();
    return screens;
}

std::span<const TScreenClass> ScreenClasses()
{
    static const std::vector<TScreenClass> classes = [] {
        std::vector<TScreenClass> made;
        for (const TScreenRow& row : ScreenRows())
            if (row.creator)
                made.push_back({EScreen(row.id), row.creator});
        return made;
    }();
    return classes;
}

const TWindowTypes& ScreenWindowTypes()
{
    static const TWindowTypes types = [] {
        TWindowTypes made;
        for (const TScreenRow& row : ScreenRows()) {
            // A window type needs both a name and a creator. A creator without a name is logged,
            // while a row without a creator is passed over silently.
            if (row.creator && row.windowType)
                made.push_back({row.windowType, row.creator});
            else if (row.creator)
                TraceLog("screen %d has a class but no window type in its row", row.id);
        }
        return made;
    }();
    return types;
}
