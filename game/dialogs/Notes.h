#pragma once

#include <cstdint>
#include <vector>

#include "core/graphics/Sprite.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"

class TTextBlock;

// The professor's notes ("ProfNotes"): over its "bgimage" (of "BGw" x
// "BGh" at the window's origin), an open book showing two of the game
// object's notes pages side by side, turned two at a time with an animated
// page. The style's "sprites" list gives the book ({image, x, y, layer}
// each): entries 0 and 1 always drawn, 2 and 3 the left and right half
// pages that turn. The buttons "prev" and "next" show where there are pages
// to turn to; their scripts call "PrevPage" and "NextPage", which act on the
// window made last and do nothing once it is gone.
class CNotes : public TWindow {
public:
    // A turn's steps of the turning page's width, in both halves.
    static constexpr double kTurnStep = 0.1;

    CNotes();
    ~CNotes() override;

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CNotes, TWindow)

    void Init(TWindowStyle& style) override;
    void PostCreate(TWindowStyle& style) override;
    void Draw() override;
    // One step of a page turn.
    bool OnTimer() override;

    // Start a turn two pages on or back.
    bool NextPage();
    bool PrevPage();
    // "prev" shows while there are pages before the left one, "next" while
    // there are pages after the right one.
    void UpdatePageButtons();

    int32_t GetLeftPage() const { return mLeftPage; }
    int32_t GetRightPage() const { return mRightPage; }
    bool IsTurning() const { return mTurning; }
    const std::vector<TSpritePtr>& GetSprites() const { return mSprites; }

private:
    // The script functions, bound to this window (the glue file of the folder).
    void BindScriptFunctions();
    static constexpr size_t kLeftHalf = 2;
    static constexpr size_t kRightHalf = 3;
    static constexpr size_t kBookSprites = 4;

    // Only a book of all four sprites shows its pages turning.
    bool HasTurningPages() const { return mSprites.size() == kBookSprites; }

    void StartTurn(bool forward);
    void EndTurn();
    // Shows the half page, hides the other and narrows it to the turn's
    // progress about its resting place.
    void ShowTurningHalf(size_t shown, size_t hidden);
    void DrawSprite(size_t index) const;
    void DrawPage(int32_t page, const TRect& rect) const;
    float AnchorOf(size_t index) const { return index == kLeftHalf ? mLeftAnchorX : mRightAnchorX; }

    int32_t mLeftPage = 0;
    int32_t mRightPage = 1;
    int32_t mSavedLeftPage = 0;
    int32_t mSavedRightPage = 1;
    TTextBlock* mPageText = nullptr;
    bool mTurning = false;
    float mLeftAnchorX = 0;
    float mRightAnchorX = 0;
    bool mForward = false;
    float mTurnProgress = 1.0f;
    bool mSecondHalf = false;
    TSpritePtr mRoot;
    // The style's "bgimage", drawn under the book; empty without one.
    TSpritePtr mBackground;
    std::vector<TSpritePtr> mSprites;
    TOwnedScriptFunctions mScriptFunctions;
};
