#pragma once

#include <cstdint>

#include "game/scenes/BoardKeeper.h"
#include "game/scenes/LocationSceneWindow.h"
#include "game/scenes/SceneSkip.h"
#include "game/scenes/SkipButton.h"

class CGameItem;

// The village's landing stage ("landing_stagewindow"), in two
// stages. Until the professor's house in the village is finished
// ("VillagePHFinished"), a hunt with a first and a second dialog and then a
// reminder to look round ("village_LS_go_lookround", with the ending of the
// other places that still hold parts, `VillageErrands`). Then the boat is
// built: the parts "ship_body", "ship_bone", "ship_chairs" and
// "ship_engine" (box items of the scene) take the carried parts of their
// names in this order, the next one pulsing; a part brought before the
// lodging is searched flies back with words that say so, and one out of
// its turn with the words of what the launch waits for; while the next
// part is not carried, words once a visit name the places that hold the
// parts left ("village_LS_parts_left" with their ending, or, while a part
// carried must wait for the next one, "village_LS_" + the next part's name
// + "_first" with it). Built, the finished boat stands in view for a while before its
// dialog covers it, and on the tick after the dialog the research area. The
// skip ("SkipBoatAssemble", also the scene's skip hook) lays the parts the
// player carries, and is offered only while every part not yet on the boat
// is carried: it never passes over the places that still hold one. Its
// button "SkipLSBoat" shows 192 ticks after it is first offered, its charge
// kept across visits and a close; its greyed twin "SkipLSBoatDisabled"
// stands before, and from the moment the boat is built; neither shows
// through the hunt. While a part is still to be found, a click on the twin
// names the places that hold the parts left, in the words the stage names
// them in. Two water strips, the first two of the scene's animated
// pictures, scroll along the bottom all the while.
// Finished, the stage shows nothing; leaving then lets its scenario go. A
// stage that a preload builds switches no music.
class CVillageLandingStage : public CLocationSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CVillageLandingStage, CLocationSceneWindow)

    // The strips' offsets as a new window has them.
    static constexpr float kWaterStartA = 0.0f;
    static constexpr float kWaterStartB = 1010.0f;
    // How long the finished boat stays in plain view before its dialog.
    static constexpr int32_t kFinishedBoatTicks = 150;

    CVillageLandingStage();
    ~CVillageLandingStage() override;

    // Both skip plates hidden from the first frame: the building stage
    // shows them.
    void PostCreate(TWindowStyle& style) override;
    // The water scrolls on every tick, with a scenario or without.
    bool OnTimer() override;
    // Nothing once the landing stage is finished.
    void Draw() override;
    // A carried part on the boat is placed when it is the next one and
    // flies back otherwise; with nothing in hand, the hunt's pick. On the
    // skip's greyed twin while a part is still to be found: the words
    // naming where.
    bool OnMouseUp(const TPoint& point) override;
    // Places every part left, once the building stage is open and every one
    // of them is carried.
    void SkipGame();

    float WaterOffset(int32_t strip) const { return strip == 0 ? mWaterA : mWaterB; }
    // The part the next placement must hit; null when none.
    const CGameItem* CurrentPart() const { return mCurrentPart; }
    int32_t PartIndex() const { return mPartIndex; }
    // How much of the skip's wait has run.
    int32_t SkipCharge() const { return mSkipButton.Charge(); }

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;
    // The water over layer 0.
    void DrawUnderItems(int32_t layer) override;
    // No place lights at the landing stage.
    bool LightsPlaces() const override { return false; }

private:
    // Whether the building stage is open; clicks take it as open without a
    // game state.
    static bool IsBuildingOpen(bool withoutGameState);
    // The first part of the order still a box item, and how many before it
    // are gone.
    void FindCurrentPart();
    // The dialogs' rules; kLeft once the screen swapped.
    EStep StepDialogs();
    // The building stage's tick: the skip button, the next part's pulse,
    // the carried part's picture, and where the parts are.
    void StepBuilding();
    // Once a visit, while the next part is not carried and once the help
    // box due is read: the words naming the places that still hold parts.
    void TellWhereThePartsAreOnce();
    // The words naming the places that still hold parts; false, with
    // nothing shown, when none does.
    bool TellWhereThePartsAre();
    // A part's place clicked with nothing in hand: the next part to take in
    // hand, or where the parts still are.
    void SayWhatTheLaunchWaitsFor();
    // Whether every part not yet on the boat is carried: the skip is
    // offered, and lays them.
    bool AllPartsAtHand() const;
    // Whether the point lies on the skip's greyed twin as it shows.
    bool IsOnSkipTwin(const TPoint& point);
    // Whether the point lies on the launch, on a part's place, set or still
    // to set: the next part goes onto the boat as built so far, not only
    // onto its own glow.
    bool IsOnTheLaunch(const TPoint& point) const;
    // Whether a part that goes on after the next one is carried.
    bool IsLaterPartCarried() const;
    // The words naming the places that still hold parts, by the places'
    // ending.
    TString PartsLeftWords(const TString& places) const;
    void PlacePart(CGameItem& part);
    void PartsPlaced();

    TSceneSkip mSkip;
    TSkipButton mSkipButton;
    // The window of the stage opened last keeps the skip's charge.
    TBoardKeeper mKeeper;
    CGameItem* mCurrentPart = nullptr;
    int32_t mPartIndex = 0;
    float mWaterA = kWaterStartA;
    float mWaterB = kWaterStartB;
    bool mFirstShown = false;
    bool mSecondShown = false;
    bool mPartsPlaced = false;
    bool mLastShown = false;
    bool mPartsLeftShown = false;
    int32_t mFinishedBoatTicksLeft = 0;
};
