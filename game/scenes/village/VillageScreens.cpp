/*
 * Gives the village's screens as one table, each row tying a screen's id to its script, window
 * name, kind, map entry and the function that creates its window. The four locations carry a map
 * entry, with the window and title they have on the village map, while the two puzzles leave it
 * empty. A new village screen needs its row here and the header of its class above.
 */
#include "game/scenes/village/VillageScreens.h"

#include "game/scenes/village/BoatEngine.h"
#include "game/scenes/village/CardPuzzle.h"
#include "game/scenes/village/VillageLandingStage.h"
#include "game/scenes/village/VillageMerchantHouse.h"
#include "game/scenes/village/VillageProfHouse.h"
#include "game/scenes/village/VillageStorage.h"

namespace {

using enum TScreenKind;
using enum TScreenMap;
using enum EScreen;

}  // namespace

std::span<const TScreenRow> VillageScreens()
{
    // Static because the returned span only points at these rows: a plain local array would be
    // gone once the function returns. It is built once, on the first call.
    static const TScreenRow screens[] = {
        {ScreenId(VillageLandingStage),
         "scripts/landing_stage.lua",
         "landing_stagewindow",
         Location,
         {.map = Village, .window = "halasz", .title = "map_landing_stage_title", .searched = true},
         &CVillageLandingStage::Create},
        {ScreenId(BoatEngine), "scripts/boatengine.lua", "boatenginewindow", Puzzle, {}, &CBoatEngine::Create},
        {ScreenId(VillageMerchantHouse),
         "scripts/merchant_house.lua",
         "merchant_housewindow",
         Location,
         {.map = Village, .window = "kereskedo", .title = "map_merchant_title", .searched = true},
         &CVillageMerchantHouse::Create},
        {ScreenId(CardPuzzle), "scripts/cardpuzzle.lua", "cardpuzzlewindow", Puzzle, {}, &CCardPuzzle::Create},
        {ScreenId(VillageStorage),
         "scripts/village_storage.lua",
         "village_storagewindow",
         Location,
         {.map = Village, .window = "raktar", .title = "map_storehouse_title", .searched = true},
         &CVillageStorage::Create},
        // The lodging is hit by its fixed area, not by its window.
        {ScreenId(VillageProfHouse),
         "scripts/village_prof_house.lua",
         "village_prof_housewindow",
         Location,
         {.map = Village,
          .window = "hotel",
          .area = {582, 175, 658, 282},
          .title = "map_lodging_title",
          .searched = true},
         &CVillageProfHouse::Create},
    };
    return screens;
}
