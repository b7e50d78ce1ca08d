#include "game/maps/ChapterPlaces.h"

#include <algorithm>
#include <iterator>

#include "game/scenes/museum/MuseumRooms.h"
#include "game/shell/ProgressKeys.h"

namespace {

// The professor's house, the museum and the airport, opened one after the
// other as the house and the museum are finished. The house stays open until
// it is done, even past the museum's story (the study's own map leads into
// the museum); once done, its picture shows the study as it was left. The
// museum's story may end with rooms still holding things: until they are
// done, the museum stays open beside the house or the airport, without its
// mark, and its words then say that the flight waits for the house. Once
// both are finished the airport flies the player abroad: its movie, then
// the old library of the next chapter; until then its words say what the
// flight still waits for.
const TChapterPlace kPlaces[] = {
    {.window = "Profhause",
     .seal = "phX",
     .picture = "images/backgrounds/maps/chapter01/profroompic",
     .pictureWhenDone = "images/backgrounds/maps/chapter01/profroompic_done",
     .doneBy = ProgressKey::ProfHauseFinished,
     .doneWords = {{"map01_house_done"}}},
    {.window = "Museum",
     .seal = "MusX",
     .picture = "images/backgrounds/maps/chapter01/museumpic",
     .openedBy = {ProgressKey::ProfHauseFinished},
     .doneBy = ProgressKey::MuseumFinished,
     .workLeft = HasMuseumRoomsLeft,
     .doneWords = {{"map01_museum_done_house_left", nullptr, ProgressKey::ProfHauseFinished}, {"map01_museum_done"}},
     .lockedWords = {{"map01_museum_locked"}}},
    {.window = "Airport",
     .openedBy = {ProgressKey::ProfHauseFinished, ProgressKey::MuseumFinished},
     .movie = "splash/move_europe.swf",
     .lockedWords = {{"map01_airport_locked_house_left", ProgressKey::MuseumFinished, ProgressKey::ProfHauseFinished},
                     {"map01_airport_locked_museum_left", ProgressKey::ProfHauseFinished, ProgressKey::MuseumFinished},
                     {"map01_airport_locked"}}},
};

bool Holds(const TChapterPlaceWords& words)
{
    return words.label && (!words.whileSet || ReadFlag(words.whileSet)) &&
           (!words.whileUnset || !ReadFlag(words.whileUnset));
}

}  // namespace

std::span<const TChapterPlace> ChapterPlaces() { return kPlaces; }

TChapterPlaceState ReadChapterPlaceState(const TChapterPlace& place)
{
    const bool opened = std::all_of(std::begin(place.openedBy), std::end(place.openedBy),
                                    [](const char* key) { return !key || ReadFlag(key); });
    const bool told = place.doneBy && ReadFlag(place.doneBy);
    TChapterPlaceState state;
    state.done = told && !(place.workLeft && place.workLeft());
    state.open = !state.done && (opened || told);
    return state;
}

const char* ChapterPlaceWords(const TChapterPlace& place, const TChapterPlaceState& state)
{
    using TWords = std::span<const TChapterPlaceWords>;
    const TWords words = state.done ? TWords(place.doneWords) : TWords(place.lockedWords);
    const auto found = std::find_if(words.begin(), words.end(), Holds);
    return found == words.end() ? nullptr : found->label;
}
