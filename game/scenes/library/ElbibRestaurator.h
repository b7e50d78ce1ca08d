#pragma once

#include "core/base/Rect.h"
#include "core/graphics/Texture.h"
#include "game/scenes/PuzzleSceneWindow.h"

// The library's restorer ("restauratorwindow"): a picture
// under stains, the scene's still pictures ("specialSprites"). With the
// restorer's blade "restorer_blade" in hand (as the last tick saw the hand),
// a click scrapes off the stain just above its point; without it, the words
// "dlg_elbibrest_no_blade_cought". A click on the scene's bars, which lie
// over its left edge, is not its.
// The tick after the last stain went, the picture is restored: the words
// "dlg_elbibrest_restore_finished", "EBRestauratorFinished", and the blade
// leaves the inventory; opened again once restored, the words come again on
// the first tick, as their close is the way back. The stains left are kept by name as they go
// (`RestorerCodec`), and the scene let go with the window. The skip ("SkipRestaurator",
// also the scene's skip hook) scrapes every stain at once; its button
// "SkipRest" flashes 192 and 193 ticks after the first click with the blade
// and shows on the next, in place of "SkipRestauratorDisabled".
class CElbibRestaurator : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CElbibRestaurator, CPuzzleSceneWindow)

    CElbibRestaurator();
    ~CElbibRestaurator() override;

    void Init(TWindowStyle& style) override;
    // Looks at the hand first: the clicks until the next tick go by it.
    bool OnTimer() override;
    // A press is this screen's own.
    bool OnMouseDown(const TPoint&) override { return true; }
    bool OnMouseUp(const TPoint& point) override;
    void SkipGame() override;

    bool IsFinished() const { return mFinished; }
    // The mean alpha of the picture's pixels; 255 for a picture without
    // pixels or whose pixels cannot be read.
    static float MeanAlpha(const TTexturePtr& texture);

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    // From the click that scrapes the last stain off, before the tick tells
    // the picture restored.
    bool IsTaskDone() const override;
    void SayLastWords() override;
    // The picture, the scene, then the stains over it.
    void DrawContent() override;

private:
    void RemoveStainAt(const TPoint& point);
    void Finish();

    bool mInitialised = false;
    // A stain went since the last tick: the tick tests the finish.
    bool mStainRemoved = false;
    bool mHasBlade = false;
    bool mFinished = false;
};
