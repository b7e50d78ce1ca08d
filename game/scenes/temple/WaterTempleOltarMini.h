#pragma once

#include <cstdint>

#include "core/script/OwnedScriptFunctions.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/temple/DialSet.h"

// The water temple's small altar ("water_templewindow_mini"),
// on the rules of `DialSet`: the six dials are the scene's first six still
// pictures ("specialSprites"), each with its own position in the list as its
// value. A click on a dial's picture (alpha 70 or more) turns it -72
// degrees, as the screen script's "Down(dial)" does; "Up(dial)" turns it +5.
// Dials at home are dimmed; once all are, they fade out in order, then
// "WaterTempleMiniFinished" is set and the screen swaps back to the water
// altar. The skip ("SkipWaterTempleDoorGame", or the scene's skip hook)
// turns the dials home one a tick; its button "SkipWaterTempleDoor" shows
// 192 ticks after the first turn. The dials are kept as they turn and read
// back on the next visit.
class CWaterTempleOltarMini : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CWaterTempleOltarMini, CPuzzleSceneWindow)

    CWaterTempleOltarMini();
    ~CWaterTempleOltarMini() override;

    // The press is the dials' alone.
    bool OnMouseDown(const TPoint&) override { return true; }
    bool OnMouseUp(const TPoint& point) override;
    void SkipGame() override { mDials.Skip(); }
    // A number that is no dial does nothing.
    void Down(int32_t dial);
    void Up(int32_t dial);

    const DialSet& Dials() const { return mDials; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    // From the skip on, while it turns the dials home one by one, and from
    // the turn that brings the last dial home, while the dials fade.
    bool IsTaskDone() const override { return IsPuzzleSolved() || mDials.IsSkipping() || mDials.IsAllHome(); }
    // The background, the dials, the foreground.
    void DrawContent() override;

private:
    void BindDialFunctions();
    // A turn the dials took arms the skip and is heard.
    void Turned(bool turned);
    void DrawDials() const;
    void PlaySound(const char* name) const;

    DialSet mDials;
    TOwnedScriptFunctions mDialFunctions;
};
