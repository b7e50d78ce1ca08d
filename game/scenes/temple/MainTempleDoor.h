#pragma once

#include <cstdint>

#include "game/scenes/SceneWindow.h"
#include "game/scenes/temple/FallingLeaves.h"

// The great temple's door ("main_temple_doorwindow"): the
// four element crystals, "foldkristaly", "vizkristaly", "levegokristaly"
// and "tuzkristaly", are set into it. A carried item in hand, clicked inside
// the rectangle of the scene item of its name, shows that item, leaves the
// inventory ("OnPlace2"; a click beside it plays "OnPlace1" and sends it
// back to its own slot); a crystal also sets its key ("MainTempleDoorFoldInserted", ...).
// Each crystal shown counts once, whether its key or the saved scene shows
// it; another item set in the door counts for nothing. With all four the
// door is open and the movie "main_temple_door_open" is asked for, once a
// window. Twelve leaves fall between the scene's background layers 1 to 3;
// a layer's animations lie under its items.
class CMainTempleDoor : public CSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CMainTempleDoor, CSceneWindow)

    static constexpr int32_t kCrystalCount = 4;

    CMainTempleDoor();
    ~CMainTempleDoor() override;

    void Init(TWindowStyle& style) override;
    bool OnTimer() override;
    // The scene's items are picked as in every scene; then the item in hand
    // is set when the click lies on its scene item. With nothing in hand, a
    // click on the door (its place "door", sockets and all) says what it
    // waits for while crystals are missing.
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint&) override { return true; }

    int32_t GetCrystalsSet() const { return mCrystalsSet; }
    bool IsOpen() const { return mOpen; }
    const FallingLeaves& Leaves() const { return mLeaves; }

protected:
    void DrawOverItems(int32_t layer) override { mLeaves.Draw(layer); }

private:
    // The crystals whose keys are set show; then the shown ones are counted.
    void RestoreCrystals();
    void CountCrystals();
    // The crystals missing from their sockets, named: those carried, and
    // those still in their temples.
    void SayWhatTheDoorWaitsFor();

    FallingLeaves mLeaves;
    int32_t mCrystalsSet = 0;
    bool mOpen = false;
    bool mMovieAsked = false;
};
