#pragma once

#include <cstdint>

#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/house/BagWheels.h"

// The professor's bag ("ProfbagWindow"): a four-wheel lock,
// then, once open, a hidden-object scene of its contents. The wheels stand
// as the player left them, kept as they turn, a close of the game
// included ("Prof_bag_save", "Prof_bag_wheels"), until the bag is open; a
// new game, or what was kept not fitting them, draws digits 0 to 8. Set
// right, the lock swings open over 101 ticks, top wheel
// first, then "ProfBagOpened" and the scene's "openedBag" flag mark the bag
// open, and on the next tick the note with the combination leaves the
// inventory. The skip goes grey once the wheels are set. Until they
// have been read, the shut bag shows the finding comics ("ProfBagFound",
// written once they close) on each visit; the hunt's item whose
// action names 'museumScale' tells the museum library of its scale
// ("MuseumScaleInfoPicked"); every item found brings the closing comics
// ("ProfBagFinished") each tick until it leaves. The scenario stays loaded
// until the bag is finished. The scene named before it (if any) lends the
// game its settings.
class CProfBagWindow : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CProfBagWindow, CPuzzleSceneWindow)

    // Ticks from the lock coming right to the bag being open.
    static constexpr int32_t kOpeningTicks = 101;

    CProfBagWindow();
    ~CProfBagWindow() override;

    // Open: a pick, then an "open" place's dialog. Closed: a wheel turns.
    bool OnMouseUp(const TPoint& point) override;
    void SkipGame() override;

    const BagWheels& Wheels() const { return mWheels; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    bool IsTaskDone() const override { return mWheels.IsSolved() || IsOpen(); }
    // Closed: the background, the scenario's root and the wheels, the item
    // list hidden. Open: the scene with its items.
    void DrawContent() override;

private:
    bool IsOpen() const;
    // The scene's "openedBag" flag set.
    void SetOpenedFlag();
    void StepOpening();
    void DrawWheels();
    // The wheel picture of the sprite-list entry; a missing one is drawn
    // as nothing, and told in the log once.
    void DrawEntry(size_t entry);

    BagWheels mWheels;
    int32_t mOpeningTicks = 0;
    const bool mMadeInPreload;
    bool mMissingEntryLogged = false;
    // Init has laid the wheels, so that they are the player's to keep.
    bool mWheelsLaid = false;
};
