#include "game/maps/MapPlaces.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "core/base/Log.h"
#include "core/runtime/GameState.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScenarioRecord.h"

namespace {

// A place done with nothing behind it: its scene would only say its last
// words again.
TMapPlace LeftBehindWhenDone(TMapPlace place)
{
    place.leftBehindWhenDone = true;
    return place;
}

// The storehouse is done once its engine is wired too, the merchant's house
// once he has handed the chairs over (written as they fly into the
// inventory); the landing stage is done as the launch leaves the village.
// The launch on its slipway takes her parts once the lodging is searched:
// until then the stage waits for the lodging, whatever parts are carried.
// Whole, she waits there until she sails.
const TMapPlace kVillage[] = {
    LeftBehindWhenDone({.window = "halasz",
                        .doneKeys = {ProgressKey::VillageLandingStageFinished},
                        .works = {{"map_note_launch_lodging", nullptr, ProgressKey::VillagePHFinished},
                                  {"map_note_launch_ready", ProgressKey::VillageLandingStagePushBackFinished,
                                   ProgressKey::VillageLandingStageFinished}},
                        .boxesOpenedBy = ProgressKey::VillagePHFinished,
                        .picture = "images/backgrounds/maps/village/landing_stage"}),
    LeftBehindWhenDone(
        {.window = "raktar",
         .doneKeys = {ProgressKey::VillageStoreFinished, ProgressKey::BoatEngineIsFinished},
         .works = {{"map_note_engine", ProgressKey::VillageStoreFinished, ProgressKey::BoatEngineIsFinished}},
         .picture = "images/backgrounds/maps/village/daraktar"}),
    LeftBehindWhenDone({.window = "kereskedo",
                        .doneKeys = {ProgressKey::VillageMHFinishDlg},
                        .works = {{"map_note_chairs", ProgressKey::VillageMHFinished, ProgressKey::VillageMHFinishDlg}},
                        .picture = "images/backgrounds/maps/village/merchant_house"}),
    LeftBehindWhenDone({.window = "hotel",
                        .doneKeys = {ProgressKey::VillagePHFinished},
                        .works = {},
                        .picture = "images/backgrounds/maps/village/village_prof_house"}),
};

// An element temple is done once its altar has opened; until its door is
// open (the key that opens its hall on the map), the door is the work left,
// then the hall, even before the player has set foot in it (its door's
// words closed by quitting leave the player at the open door).
// Done, it is left behind: its hall's scene is gone with the altar's
// opening, and its door would show every stone set and stay shut.
TMapPlace ElementTemple(const char* window, const char* searchedKey, const char* doneKey)
{
    const TScreenRow* hall = FindSearchedAtPlace(TScreenMap::Temples, window);
    const char* doorOpenKey = hall ? hall->place.openedBy : nullptr;
    return LeftBehindWhenDone({window,
                               {doneKey},
                               {{"map_note_door_shut", nullptr, doorOpenKey},
                                {"map_note_hall", doorOpenKey, searchedKey},
                                {"map_note_altar", searchedKey, doneKey}}});
}

// The great temple is done once its altar is; the camp before the temples,
// where the temple map is first opened, keeps a place, so that its search
// can be taken up again.
const TMapPlace kTemples[] = {
    {"fotemplom",
     {ProgressKey::MainTempleOltarFinished},
     {{"map_note_crystals", nullptr, ProgressKey::MainTempleOltarFinished}}},
    ElementTemple("t1", ProgressKey::EarthTempleFinished, ProgressKey::EarthTempleAnimFinished),
    ElementTemple("t2", ProgressKey::FireTempleFinished, ProgressKey::FireTempleAnimFinished),
    ElementTemple("t3", ProgressKey::WaterTempleFinished, ProgressKey::WaterTempleAnimFinished),
    ElementTemple("t4", ProgressKey::AirTempleFinished, ProgressKey::AirTempleAnimFinished),
    {"camp", {ProgressKey::ResearchAreaFinished}, {}},
};

// The places of the map in the order a click tests them, with their
// screens from the screen table; a place without one is left out.
std::vector<TMapPlace> OnTheMap(TScreenMap map, std::span<const TMapPlace> places)
{
    std::vector<TMapPlace> found;
    for (TMapPlace place : places) {
        place.screen = FindScreenAtPlace(map, place.window);
        place.searched = FindSearchedAtPlace(map, place.window);
        if (place.screen)
            found.push_back(place);
        else
            TraceLog("the map's place %s has no screen in the screen table", place.window);
    }
    return found;
}

// One item's part in what is left: a box waiting for its thing, or a listed
// item not yet found.
void Count(TItemsLeft& left, int32_t state, bool notListed, bool picked)
{
    if (picked)
        return;
    if (state == CGameItem::kStateBox)
        ++left.boxes;
    else if (!notListed)
        ++left.items;
}

// "Label: N", the number in bold.
TString CountLine(const char* label, int32_t count)
{
    return TString::Format("%s: <b>%d</b>", LabelText(label).CStr(), count);
}

}  // namespace

std::span<const TMapPlace> VillagePlaces()
{
    static const std::vector<TMapPlace> places = OnTheMap(TScreenMap::Village, kVillage);
    return places;
}

std::span<const TMapPlace> TemplePlaces()
{
    static const std::vector<TMapPlace> places = OnTheMap(TScreenMap::Temples, kTemples);
    return places;
}

TItemsLeft ItemsLeftIn(const CGameScenario& scenario)
{
    TItemsLeft left;
    const std::vector<CGameItem*>& shadows = scenario.mShadowItems;
    for (const std::unique_ptr<CGameItem>& item : scenario.mItems)
        if (item->state != CGameItem::kStateBox &&
            std::find(shadows.begin(), shadows.end(), item.get()) == shadows.end())
            Count(left, item->state, item->notListed, item->picked);
    // A box filled leaves the scene's boxes.
    left.boxes = int32_t(scenario.mBoxItems.size());
    return left;
}

TItemsLeft ItemsLeftIn(const ScenarioRecord& record)
{
    TItemsLeft left;
    for (const ItemStateRecord& item : record.items)
        Count(left, item.state, item.notListed, item.picked);
    return left;
}

std::optional<TItemsLeft> ItemsLeftAt(int32_t screen)
{
    // Found without selecting it: selecting a scenario would hand the game
    // object its hint flags and refill the hint meter.
    CGameMain* game = CGameMain::GetInstance();
    if (const CGameScenario* scene = game ? game->FindLoadedScenario(screen) : nullptr)
        return ItemsLeftIn(*scene);
    CProfileManager* profiles = CProfileManager::GetInstance();
    const int32_t record = profiles ? profiles->FindScenarioRecord(screen) : -1;
    if (record < 0)
        return std::nullopt;
    return ItemsLeftIn(profiles->GetScenarioRecords()[size_t(record)]);
}

TString DescribeStillToFind(const TItemsLeft& left)
{
    const TString items = CountLine("map_left_items", left.items);
    return left.boxes > 0 ? items + "<br>" + CountLine("map_left_boxes", left.boxes) : items;
}

bool IsPlaceDone(const TMapPlace& place)
{
    return std::all_of(std::begin(place.doneKeys), std::end(place.doneKeys),
                       [](const char* key) { return !key || ReadFlag(key); });
}

const TMapPlace* FindPlaceOfScreen(std::span<const TMapPlace> places, int32_t screen)
{
    for (const TMapPlace& place : places)
        if (place.screen->id == screen || (place.searched && place.searched->id == screen))
            return &place;
    return nullptr;
}

bool LeadsTo(const TMapPlace& place) { return !(place.leftBehindWhenDone && IsPlaceDone(place)); }

const char* WorkLeft(std::span<const TMapPlace::TWork> works)
{
    for (const TMapPlace::TWork& work : works)
        if (work.note && (!work.fromKey || ReadFlag(work.fromKey)) && !ReadFlag(work.doneKey))
            return work.note;
    return nullptr;
}

TString DescribeWhatIsLeft(bool done, const std::optional<TItemsLeft>& left, const char* workLeft)
{
    if (done)
        return LabelText(kPlaceDoneWords);
    if (left && left->items > 0)
        return DescribeStillToFind(*left);
    // Nothing left to find: the boxes alone are what is left.
    if (left && left->boxes > 0)
        return CountLine("map_left_boxes", left->boxes);
    if (workLeft)
        return LabelText(workLeft);
    return left ? DescribeStillToFind(*left) : LabelText("maps_not_entered");
}

TString DescribePlace(const TMapPlace& place)
{
    std::optional<TItemsLeft> left = place.searched ? ItemsLeftAt(place.searched->id) : std::nullopt;
    if (left && place.boxesOpenedBy && !ReadFlag(place.boxesOpenedBy))
        left->boxes = 0;
    return DescribeWhatIsLeft(IsPlaceDone(place), left, WorkLeft(place.works));
}

TString DescribeProgress(std::span<const TMapPlace> places)
{
    const auto done = std::count_if(places.begin(), places.end(), IsPlaceDone);
    return TString::Format("%s: <b>%d</b> / <b>%d</b>", LabelText("map_places_done").CStr(), int32_t(done),
                           int32_t(places.size()));
}
