/*
 * Lists the two map screens as screen rows.
 */
#include "game/maps/MapScreens.h"

#include "game/maps/GameMaps.h"
#include "game/maps/MapsWnd.h"

namespace {

using enum TScreenKind;
using enum EScreen;

}  // namespace

std::span<const TScreenRow> MapScreens()
{
    // Static because the returned span only refers to these rows, which must outlive the call.
    static const TScreenRow screens[] = {
        {ScreenId(ChapterMap), "scripts/chapter01maps.lua", "MapsWindow", Map, {}, &CGameMaps::Create},
        {ScreenId(SiteMap), "scripts/museummap.lua", "MapsWnd", Map, {}, &CMapsWnd::Create},
    };
    return screens;
}
