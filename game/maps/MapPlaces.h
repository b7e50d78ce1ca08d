#pragma once

#include <cstdint>
#include <span>

#include "core/base/String.h"
#include "game/shell/ScreenTable.h"

class CGameScenario;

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
    TWork works[2];
    // Where a click leads (an element temple's door, or its hall: the
    // temples' way in).
    const TScreenRow* screen = nullptr;
    // The scene whose items are still to find there; null for none.
    const TScreenRow* searched = nullptr;
};

// The village's places, in the order a click tests them.
std::span<const TMapPlace> VillagePlaces();
// The temples' places, in the order a click tests them.
std::span<const TMapPlace> TemplePlaces();

struct TItemsLeft {
    int32_t items = 0;
    int32_t keyItems = 0;
};

// Counted from the items themselves: the listed ones not yet found, the key
// items among them, and with both the box items still waiting for their
// things. (The scenario's counter of key items found also counts the
// reserves, and took the difference below zero.)
TItemsLeft ItemsLeftIn(const CGameScenario& scenario);
// "Items left: N | Key items left: M", the numbers in bold.
TString DescribeItemsLeft(const TItemsLeft& left);

bool IsPlaceDone(const TMapPlace& place);
// The place whose screen or searched scene the screen is, or null.
const TMapPlace* FindPlaceOfScreen(std::span<const TMapPlace> places, int32_t screen);
// What the card says of the place: that it is done; else the items left
// while its search goes on, the work left once it is over, or that the
// player has not been there.
TString DescribePlace(const TMapPlace& place);
// What the card says with the pointer on no place: how many are done.
TString DescribeProgress(std::span<const TMapPlace> places);
// The localised text of the label, empty without a string table.
TString MapText(const char* label);
