/*
 * Keeps where each scrap of a torn letter is: on its tray spot, in hand, or placed and fading in.
 * Move and Release carry one scrap at a time, and Release depends on the hover that Move leaves
 * behind. Tick advances the fades and reports when the letter is whole. Scraps never set through
 * SetScrap are passed over throughout, so they hold nothing up. KeptText and RestoreKept save and
 * bring back the placed scraps.
 */
#include "game/scenes/house/TornLetterBoard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/scenes/BoardRecords.h"

namespace {

constexpr double kPlaceDistance = 10.0;
constexpr float kFadeStep = 0.01f;
// A kept scrap's index.
constexpr size_t kKeptNumbers = 1;

TPoint CentreOf(const TRect& rect)
{
    // Whole-number halving rounds an odd size down: edges 10 and 25 give 17.
    return TPoint(rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2);
}

}  // namespace

void TTornLetterBoard::SetScrap(int32_t index, const TRect& tray, const TRect& place)
{
    if (index < 0 || index >= kScraps)
        return;
    TScrap& scrap = mScraps[size_t(index)];
    // Setting a scrap again also clears its taken, placed and fade state.
    scrap = TScrap();
    scrap.present = true;
    scrap.tray = tray;
    scrap.place = place;
    scrap.trayCentre = CentreOf(scrap.tray);
    scrap.placeCentre = CentreOf(scrap.place);
    scrap.at = TVec2(float(scrap.placeCentre.x), float(scrap.placeCentre.y));
}

int32_t TTornLetterBoard::HitTray(const TVec2& point) const
{
    // Spots of scraps already taken answer too: a click there does nothing.
    for (int32_t i = 0; i < kScraps; ++i) {
        const TRect& spot = mScraps[size_t(i)].tray;
        // The right and bottom edges lie outside, so spots that touch never both answer. Where
        // spots overlap, the lowest index wins.
        if (mScraps[size_t(i)].present && float(spot.left) <= point.x && point.x < float(spot.right) &&
            float(spot.top) <= point.y && point.y < float(spot.bottom))
            return i;
    }
    return -1;
}

void TTornLetterBoard::Move(const TVec2& point)
{
    mHovered = HitTray(point);
    if (mCarried >= 0)
        mScraps[size_t(mCarried)].at = point;
}

TTornLetterBoard::ERelease TTornLetterBoard::Release(const TVec2& point)
{
    // A scrap is carried between two releases: the first picks it up, the next drops it wherever
    // the pointer then is.
    if (mHovered >= 0 && mCarried < 0) {
        TScrap& scrap = mScraps[size_t(mHovered)];
        if (scrap.taken)
            return ERelease::kNothing;
        // In hand at once: left where it lay until the pointer moved, it
        // would show on the letter, or wherever it was last let go.
        scrap.at = point;
        scrap.taken = true;
        mCarried = mHovered;
        mHovered = -1;
        return ERelease::kPicked;
    }
    if (mCarried < 0)
        return ERelease::kNothing;
    TScrap& scrap = mScraps[size_t(mCarried)];
    mCarried = -1;
    mDroppedOnce = true;
    const double dx = double(point.x) - scrap.placeCentre.x;
    const double dy = double(point.y) - scrap.placeCentre.y;
    // The distance must be under 10: a drop 6 across and 8 down is exactly 10 away and goes back
    // to the tray, while 6 and 7 (about 9.2) is placed.
    if (std::sqrt(dx * dx + dy * dy) >= kPlaceDistance) {
        scrap.taken = false;
        return ERelease::kBackToTray;
    }
    // The fade is still 0 here; the next Tick starts it.
    scrap.placed = true;
    // Snapped home: left where it was let go, a few pixels off, its words
    // would show twice where it overlaps its neighbours.
    scrap.at = TVec2(float(scrap.placeCentre.x), float(scrap.placeCentre.y));
    return ERelease::kPlaced;
}

TTornLetterBoard::TTick TTornLetterBoard::Tick()
{
    TTick tick;
    bool allPlaced = true;
    for (TScrap& scrap : mScraps) {
        if (!scrap.present)
            continue;
        allPlaced = allPlaced && scrap.placed;
        if (!scrap.placed || scrap.fadedIn)
            continue;
        // Zero only before the first step, so each scrap is counted as begun once.
        if (scrap.fade == 0.0f)
            ++tick.begun;
        // Summed in double and kept in float: the hundredth step stays
        // short of 1.0, so a scrap takes 101 ticks.
        scrap.fade = float(double(scrap.fade) + double(kFadeStep));
        if (scrap.fade >= 1.0f) {
            scrap.fade = 1.0f;
            scrap.fadedIn = true;
        }
        tick.anyFaded = true;
    }
    // The tick that ends the last fade still sets anyFaded. A last scrap that fades over ticks 1
    // to 101 therefore makes the letter whole on tick 102.
    tick.whole = allPlaced && !tick.anyFaded;
    return tick;
}

void TTornLetterBoard::PlaceAll()
{
    // The scrap in hand is laid with the others, so the next release must not drop it again. Fades
    // are left as they are, for Tick to finish.
    mCarried = -1;
    for (TScrap& scrap : mScraps) {
        if (!scrap.present)
            continue;
        scrap.at = TVec2(float(scrap.placeCentre.x), float(scrap.placeCentre.y));
        scrap.placed = true;
        scrap.taken = true;
    }
}

bool TTornLetterBoard::AllPlaced() const
{
    // A scrap that is not present counts as placed; otherwise the letter could never be completed
    // without it.
    return std::all_of(mScraps.begin(), mScraps.end(),
                       [](const TScrap& scrap) { return !scrap.present || scrap.placed; });
}

void TTornLetterBoard::LayWhole()
{
    PlaceAll();
    for (TScrap& scrap : mScraps) {
        if (!scrap.present)
            continue;
        // Marked as faded in, the scraps are skipped by Tick: none counts as begun, and the letter
        // is whole on the very next tick.
        scrap.fade = 1.0f;
        scrap.fadedIn = true;
    }
}

TString TTornLetterBoard::KeptText() const
{
    std::vector<TBoardRecord> records;
    // One record for each placed scrap: with scraps 0 and 3 on the letter, the records are 0 and
    // 3.
    for (int32_t i = 0; i < kScraps; ++i)
        if (mScraps[size_t(i)].placed)
            records.push_back({i});
    return EncodeBoardRecords(records);
}

bool TTornLetterBoard::RestoreKept(const TString& text)
{
    const auto records = DecodeBoardRecords(text, kKeptNumbers);
    if (!records)
        return false;
    std::array<bool, kScraps> named{};
    for (const TBoardRecord& record : *records) {
        const int32_t index = record[0];
        // An index past the last scrap, one not present or one named twice refuses the whole text.
        // The board is changed only after every record has passed.
        if (index >= kScraps || !mScraps[size_t(index)].present || named[size_t(index)])
            return false;
        named[size_t(index)] = true;
    }
    mCarried = -1;
    for (int32_t i = 0; i < kScraps; ++i) {
        TScrap& scrap = mScraps[size_t(i)];
        if (!scrap.present)
            continue;
        const bool placed = named[size_t(i)];
        // The three flags move together: a named scrap comes back fully laid, with no second fade
        // or sound, and any other lies on the tray.
        scrap.taken = scrap.placed = scrap.fadedIn = placed;
        scrap.fade = placed ? 1.0f : 0.0f;
        scrap.at = TVec2(float(scrap.placeCentre.x), float(scrap.placeCentre.y));
    }
    return true;
}
