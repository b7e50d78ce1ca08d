#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/base/String.h"
#include "game/shell/ScreenTable.h"

class CGameScenario;
struct ScenarioRecord;

// A place of the travel map's village or temples, and what the map tells of
// it: whether the place is done, and else what is left there. Its screens,
// title and hit area are the screen table's rows at the place.
struct TMapPlace {
    // A work of the place that outlasts its search: it is left from the
    // moment its first key is set (at once without one) until its second is.
    struct TWork {
        const char* note;
        const char* fromKey;
        const char* doneKey;
    };

    // The window of the map: its ring under the pointer, and the hot area
    // unless the screen's row gives a fixed one.
    const char* window;
    // The place is done once every key given is "1".
    const char* doneKeys[2];
    TWork works[3];
    // The scene's boxes (the things it waits for to be set in place) count
    // only once this key is set: before, the place cannot take them.
    const char* boxesOpenedBy = nullptr;
    // The picture the travel map's frame shows while the pointer is on the
    // place; the temples' places have none.
    const char* picture = nullptr;
    // Where a click leads (an element temple's door, or its hall: the
    // temples' way in).
    const TScreenRow* screen = nullptr;
    // The scene whose items are still to find there; null for none.
    const TScreenRow* searched = nullptr;
    // Once done, the map no longer leads there: nothing waits behind it
    // (every place of the village, the element temples).
    bool leftBehindWhenDone = false;
};

// The village's places, in the order a click tests them.
std::span<const TMapPlace> VillagePlaces();
// The temples' places, in the order a click tests them.
std::span<const TMapPlace> TemplePlaces();

struct TItemsLeft {
    // The listed items not yet found.
    int32_t items = 0;
    // The box items still waiting for the things set in them: those are
    // found elsewhere or carried already, never to be found here.
    int32_t boxes = 0;
};

// Counted from the items themselves: the listed ones not yet found and the
// box items still waiting for their things.
TItemsLeft ItemsLeftIn(const CGameScenario& scenario);
// The same, from what the saved game keeps of a scene no longer loaded.
TItemsLeft ItemsLeftIn(const ScenarioRecord& record);
// The items left in the scene of the screen: from the scene while the game
// holds it, else from what the saved game keeps of it (a scene finished, or
// seen before a resume, is no longer loaded); nothing for a scene never
// entered.
std::optional<TItemsLeft> ItemsLeftAt(int32_t screen);
// "Still to find: N" and, with boxes waiting, "Still to set in place: M"
// on a line of its own; the numbers in bold.
TString DescribeStillToFind(const TItemsLeft& left);

// The label of the words of a place done.
inline constexpr const char kPlaceDoneWords[] = "map_place_done";

bool IsPlaceDone(const TMapPlace& place);
// Whether a click on the place travels there.
bool LeadsTo(const TMapPlace& place);
// The place whose screen or searched scene the screen is, or null.
const TMapPlace* FindPlaceOfScreen(std::span<const TMapPlace> places, int32_t screen);
// The note of the first work left: its first key set (or none given), its
// second not; null for none.
const char* WorkLeft(std::span<const TMapPlace::TWork> works);
// What a card says of a place: that it is done; else the items left to find
// and the boxes left to fill while either waits, the work left once both
// are over, or that the player has not been there (no items known).
TString DescribeWhatIsLeft(bool done, const std::optional<TItemsLeft>& left, const char* workLeft);
TString DescribePlace(const TMapPlace& place);
// What the card says with the pointer on no place: how many are done.
TString DescribeProgress(std::span<const TMapPlace> places);
