#pragma once

#include <span>

// Words a click says on a chapter map's place it does not enter: the first
// row whose keys hold (one that must be set, one that must not; none given,
// any state).
struct TChapterPlaceWords {
    const char* label = nullptr;
    const char* whileSet = nullptr;
    const char* whileUnset = nullptr;
};

// A place of the chapter map, one row each: the window of the map that is
// the place (its ring under the pointer and its hot area), the mark shown
// over it once done, the picture "DYNKEP" shows while the pointer is on it,
// the keys that open it and mark it done, and its words when it is not
// entered. The screen a click enters is the screen table's row at the
// window (TScreenMap::Chapter).
struct TChapterPlace {
    const char* window = nullptr;
    const char* seal = nullptr;
    // None: the picture is hidden while the pointer is on the place.
    const char* picture = nullptr;
    // Shown instead once the place is done.
    const char* pictureWhenDone = nullptr;
    // The place opens once every key given is set.
    const char* openedBy[2] = {};
    // Set, the place is done, unless work is left there: its story told,
    // work left keeps it open whatever else opens it. None: never done.
    const char* doneBy = nullptr;
    bool (*workLeft)() = nullptr;
    // Played before the place's screen is entered, which waits for its end.
    const char* movie = nullptr;
    TChapterPlaceWords doneWords[2] = {};
    TChapterPlaceWords lockedWords[3] = {};
};

// The places in the order a click and the picture test them.
std::span<const TChapterPlace> ChapterPlaces();

// The progress of a place, read once as the map is made.
struct TChapterPlaceState {
    bool open = false;
    bool done = false;
};
TChapterPlaceState ReadChapterPlaceState(const TChapterPlace& place);

// The words of a click on a place not entered; null for none.
const char* ChapterPlaceWords(const TChapterPlace& place, const TChapterPlaceState& state);
