#include "game/maps/MapPlaces.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"

namespace {

// "hotel" is hit by its fixed area, not by its window. The storehouse is
// done once its engine is wired too, the merchant's house once he has
// handed the chairs over (written as they fly into the inventory); the
// landing stage is done as the launch leaves the village.
const TMapPlace kVillage[] = {
    {"halasz", 10011, "map_landing_stage_title", 10011, {"VillageLandingStageFinished"}, {}},
    {"raktar",
     10013,
     "map_storehouse_title",
     10013,
     {"VillageStoreFinished", "BoatEngineIsFinished"},
     {{"map_note_engine", "VillageStoreFinished", "BoatEngineIsFinished"}}},
    {"kereskedo",
     10012,
     "map_merchant_title",
     10012,
     {"VillageMHFinishDlg"},
     {{"map_note_chairs", "VillageMHFinished", "VillageMHFinishDlg"}}},
    {"hotel", 10014, "map_lodging_title", 10014, {"VillagePHFinished"}, {}},
};

// The great temple's place leads to its door: the screen it was first meant
// for (10020) was never made. An element temple is searched in its hall,
// behind its door, and is done once its altar has opened; the camp before
// the temples, where the temple map is first opened, keeps a place, so
// that its search can be taken up again.
constexpr TMapPlace ElementTemple(const char* window, int32_t door, const char* title, int32_t hall,
                                  const char* doorOpenKey, const char* searchedKey, const char* doneKey)
{
    return {window,    door,
            title,     hall,
            {doneKey}, {{"map_note_door_shut", nullptr, doorOpenKey}, {"map_note_altar", searchedKey, doneKey}}};
}

const TMapPlace kTemples[] = {
    {"fotemplom",
     10025,
     "map_great_temple_title",
     0,
     {"MainTempleOltarFinished"},
     {{"map_note_crystals", nullptr, "MainTempleOltarFinished"}}},
    ElementTemple("t1", 10016, "map_earth_temple_title", 10021, "EarthTempleDoorFinished", "EarthTempleFinished",
                  "EarthTempleAnimFinished"),
    ElementTemple("t2", 10017, "map_fire_temple_title", 10023, "FireTempleDoorFinished", "FireTempleFinished",
                  "FireTempleAnimFinished"),
    ElementTemple("t3", 10019, "map_water_temple_title", 10022, "WaterTempleDoorFinished", "WaterTempleFinished",
                  "WaterTempleAnimFinished"),
    ElementTemple("t4", 10018, "map_air_temple_title", 10024, "AirTempleDoorFinished", "AirTempleFinished",
                  "AirTempleAnimFinished"),
    {"camp", 10015, "map_camp_title", 10015, {"ResearchAreaFinished"}, {}},
};

// The hunt's states that the scene lists from the start; the lower ones
// are the reserves that fill its list.
constexpr int32_t kFirstKeyItemState = 3;

bool IsKeyOn(const char* key)
{
    TGameState* state = TGameState::GetInstance();
    return state && state->GetState(key) == "1";
}

// The scene searched there, as the game holds it; null while the player
// has not been there. Found without selecting it: selecting a scenario would
// hand the game object its hint flags and refill the hint meter.
const CGameScenario* SearchedScene(const TMapPlace& place)
{
    CGameMain* game = CGameMain::GetInstance();
    return game && place.searchScreen != 0 ? game->FindLoadedScenario(place.searchScreen) : nullptr;
}

const char* WorkLeft(const TMapPlace& place)
{
    for (const TMapPlace::TWork& work : place.works)
        if (work.note && (!work.fromKey || IsKeyOn(work.fromKey)) && !IsKeyOn(work.doneKey))
            return work.note;
    return nullptr;
}

}  // namespace

std::span<const TMapPlace> VillagePlaces() { return kVillage; }

std::span<const TMapPlace> TemplePlaces() { return kTemples; }

TItemsLeft ItemsLeftIn(const CGameScenario& scenario)
{
    TItemsLeft left;
    const std::vector<CGameItem*>& shadows = scenario.mShadowItems;
    for (const std::unique_ptr<CGameItem>& item : scenario.mItems) {
        if (item->notListed || item->picked || std::find(shadows.begin(), shadows.end(), item.get()) != shadows.end())
            continue;
        ++left.items;
        if (item->state >= kFirstKeyItemState)
            ++left.keyItems;
    }
    const int32_t boxItems = int32_t(scenario.mBoxItems.size());
    left.items += boxItems;
    left.keyItems += boxItems;
    return left;
}

TString DescribeItemsLeft(const TItemsLeft& left)
{
    return TString::Format("%s: <b>%d</b> | %s: <b>%d</b>", MapText("map_left_items").CStr(), left.items,
                           MapText("map_left_key_items").CStr(), left.keyItems);
}

bool IsPlaceDone(const TMapPlace& place)
{
    return std::all_of(std::begin(place.doneKeys), std::end(place.doneKeys),
                       [](const char* key) { return !key || IsKeyOn(key); });
}

const TMapPlace* FindPlaceOfScreen(std::span<const TMapPlace> places, int32_t screen)
{
    for (const TMapPlace& place : places)
        if (place.screen == screen || place.searchScreen == screen)
            return &place;
    return nullptr;
}

TString DescribePlace(const TMapPlace& place)
{
    if (IsPlaceDone(place))
        return MapText("map_place_done");
    const CGameScenario* scene = SearchedScene(place);
    const TItemsLeft left = scene ? ItemsLeftIn(*scene) : TItemsLeft();
    if (left.items > 0)
        return DescribeItemsLeft(left);
    if (const char* note = WorkLeft(place))
        return MapText(note);
    return scene ? DescribeItemsLeft(left) : MapText("maps_not_entered");
}

TString DescribeProgress(std::span<const TMapPlace> places)
{
    const auto done = std::count_if(places.begin(), places.end(), IsPlaceDone);
    return TString::Format("%s: <b>%d</b> / <b>%d</b>", MapText("map_places_done").CStr(), int32_t(done),
                           int32_t(places.size()));
}

TString MapText(const char* label)
{
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(label) : TString();
}
