#pragma once

#include <cstdint>

#include "game/scenario/UseablePlace.h"
#include "game/scenes/HandOverPicture.h"
#include "game/scenes/LocationSceneWindow.h"

// The professor's house ("profhausewindow"), the hub of the
// first chapter: a hunt whose torn letter, once pieced together, fades in
// over the room and flies into the inventory as the note of the safe's
// combination; the safe's place then leads to the safe until the safe is
// finished, and the bag's place from then on to the bag until it is done;
// with every item found, the safe and the bag done, the closing comics (or
// a word about the one still shut, or open but not yet searched). While the letter is still torn, each
// visit begins with the words that lead to it. An item taken in hand has
// no use here: a click flies it back with words that say so. A house that
// a preload builds switches no music.
class CProfHause : public CLocationSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CProfHause, CLocationSceneWindow)

    CProfHause();
    ~CProfHause() override;

    // Ignored while the letter shows; else the hunt's click, and a click on
    // an open way (no item picked) swaps its screen in.
    bool OnMouseUp(const TPoint& point) override;

    bool IsLetterShowing() const { return mLetter.IsShown(); }

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;
    // The ways out of the study answer while they are open: the safe's
    // between the letter and the finished safe, the bag's (places named
    // "bag...") from the finished safe until the bag is done.
    bool LightsPlaces() const override;
    void DrawContent() override;
    // Once the safe is open, the drawer pulled out under the room's items.
    void DrawUnderItems(int32_t layer) override;

private:
    static bool IsSafeWayOpen();
    static bool IsBagWayOpen();
    static bool IsWayOpen(const CUseablePlace& place);
    // Only the open ways light up under the pointer.
    void EnableWays();
    // The letter's fade, its stay and its flight; true while it shows.
    bool StepLetter();
    void SendLetterToInventory();
    // With every item found: the closing comics, or once a visit the word
    // that the safe, or else the bag, is still shut or still to search.
    void OfferFinish();
    // A click on the museum's keys before the list names them says so;
    // false when the click is not on them then.
    bool SayWhatTheKeysWaitFor(const TPoint& point);
    // Whether the museum's keys never turned in its back hall's door: they
    // still lie here, or they are carried.
    bool KeysUnused() const;
    // The closing comics by where the chapter map leads on: to the museum
    // with the keys found here, back to it once its door is open, or to the
    // airfield once its story is over; and whether the keys were needed.
    const char* DoneWords() const;

    THandOverPicture mLetter;
    bool mSafeOpened = false;
    bool mReminderShown = false;
    bool mLeavingForTheLetter = false;
    bool mEntryMissingLogged = false;
};
