#pragma once

#include <cstdint>
#include <optional>

#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/graphics/Sprite.h"
#include "game/scenes/HandOverPicture.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/museum/IxtlacoyaLists.h"

struct CSpecialSprite;

// The Ixtlacoya mini-game ("IxtlacoyaMiniGameWindow"), on the
// rules of `IxtlacoyaLists`. First the player carries the scene's loose
// items, one at a time, onto their hidden places ("inserting_item",
// "selecting_item"); a place shows once its item lies on it. The frame that
// finds no item left to carry opens the colour photo ("compare_items",
// "hidding_item"): a click there runs the circle "circle1", and when it has
// ended the colour object clicked and its twin on the black-and-white photo
// fade in, its mark staying on it. The child "itemleft" counts the pairs
// still hidden, as counted on the tick before. Once every pair is found and no object still fades,
// "compareOk" shows and the game is finished; then the epilogue's words,
// the figure "ixtlacoyabot" fading in and flying into the inventory, and
// the swap to the museum library (the words name its hidden door once the
// scale has opened it). The skip ("SkipIxtlacoyaMiniGame", or the
// scene's skip hook) lays the items still to carry without their places and
// finds every pair left, each with its mark; its button goes grey once the
// comparison is won. The lists are kept as they change (an item in hand is
// put back when the window goes, a compare answer kept from its click on, as
// its circle will leave them) and read back at the next Init; the scene is
// deleted once the game is finished.
class CIxtlacoyaMiniGame : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CIxtlacoyaMiniGame, CPuzzleSceneWindow)

    CIxtlacoyaMiniGame();
    ~CIxtlacoyaMiniGame() override;

    void Init(TWindowStyle& style) override;
    // A board opened past its scraps counts its pairs left from the first
    // frame: its words may cover it before its first step.
    void PostCreate(TWindowStyle& style) override;
    // A press is this screen's own.
    bool OnMouseDown(const TPoint&) override { return true; }
    // A loose item is picked up or the carried one dropped; then, with the
    // colour photo open, a click there starts a compare answer.
    bool OnMouseUp(const TPoint& point) override;
    void SkipGame() override;

    const IxtlacoyaLists& Lists() const { return mLists; }
    bool IsCompareActive() const { return mCompareActive; }
    bool IsCompareWon() const { return mCompareWon; }
    bool IsFigureShown() const { return mFigure.IsShown(); }
    float GetFigureAlpha() const { return mFigure.Alpha(); }
    int32_t GetFadeCounter() const { return mFadeCounter; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    // From the click on the last difference, while its circle still runs.
    bool IsTaskDone() const override
    {
        return mCompareWon || IsPuzzleSolved() ||
               (mLists.IsCirclePending() && mLists.IsLastPair(mClickedName, mBlackAndWhiteName));
    }
    // The photos, the scene's items (the frame that finds none left to
    // carry opens the colour photo), the circle, the figure.
    void DrawContent() override;

private:
    // The click's part for one loose item; true when it was picked up.
    bool ClickItem(CSpecialSprite& item, const TPoint& point);
    void DropItem(CSpecialSprite& item, const TPoint& point);
    bool IsAnyItemHeld() const;
    // The loose items not yet laid on their places.
    int32_t ItemsLeftToCarry() const;
    // The item in hand back where it was picked up from.
    void PutBackCarriedItem() const;
    // The place still waiting under the point, when the carried item
    // belongs there; "" otherwise.
    TString FindDropTarget(const TPoint& point, const TString& carried) const;
    void AnswerCompareClick(const TPoint& point);
    // The mark of the found object stops on its last frame, at the point
    // given or else where the object's picture stands.
    void FreezeMark(const TString& object, std::optional<TVec2> at) const;
    void StepCircle();
    void ShowPairsLeft();
    EStep StepEpilogue();
    void StepFigure();
    void FlyFigureToInventory();
    void RestoreState();

    void DrawItems();
    void DrawCarriable(CSpecialSprite& item);
    void DrawSceneObject(CSpecialSprite& item);
    void DrawFoundMark(CSpecialSprite& item);
    void DrawCircle();

    IxtlacoyaLists mLists;
    bool mInitialised = false;
    TDrawSpec mCarriedSpec{TVec2(0, 0), 1.0f, 1.0f, 0};
    // Set by the drawing pass: no item is left to carry.
    bool mCompareActive = false;
    bool mCompareWon = false;
    TVec2 mClickPosition;
    TString mClickedName;
    TString mBlackAndWhiteName;
    // 5, less one for each hidden object still fading in, as the last tick
    // counted; each frame adds one for every plain scene object it drew.
    // The game finishes only in a tick that leaves it at exactly 5.
    int32_t mFadeCounter = 0;
    // The pairs still hidden as the last tick counted them, before its
    // circle's match: "itemleft" tells of a match a tick later.
    int32_t mPairsLeft = 0;
    THandOverPicture mFigure;
};
