#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/graphics/Sprite.h"
#include "core/graphics/Texture.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/museum/SlideGrid.h"

// The museum plan puzzle ("museummappuzzlewindow", screen 20003): the plan
// cut into pieces ("PuzzleItems", six values a piece: unused, home row,
// home column, left, top, picture under "images/sprites/") and shuffled.
// A click selects a piece, a click on a 4-neighbour swaps the two: 10 ticks
// later ("puzzleOnMove") they slide 2 px a tick, each arrival sounding
// "puzzmovefinished". The tick after a piece arrives at home, a plan with
// every piece in place is finished: "MMPuzleIsFinished" is set and the
// label "comicswindow_end_main_scene" (once "MuseumBackReceptionFinished"
// is "1") or "comicswindow" shows; a table without that label posts the
// named command "museummappuzzledlg" for the screen's script instead.
// Clicks and the pointer do nothing while pieces slide or once finished.
// The skip button "SkipMPuzzle" shows when its bar "SkipMDisabled" has
// filled, 0.1 % a tick from the first click on a piece; the skip
// ("SkipMuzeumPuzzle") puts every piece home. Nothing is saved: an
// unfinished plan is shuffled anew on each visit, a finished one shows
// whole. The scene stays with the game when the window goes.
class CMuseumMapPuzzle : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CMuseumMapPuzzle, CPuzzleSceneWindow)

    CMuseumMapPuzzle();
    ~CMuseumMapPuzzle() override;

    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    void SkipGame() override;

    const SlideGrid& Grid() const { return mGrid; }
    // The piece whose picture is solid under the point, or null.
    CGridPiece* FindPieceAt(const TPoint& point) const;
    const CGridPiece* FirstSelection() const { return mFirst; }
    const CGridPiece* Hovered() const { return mHovered; }
    bool IsFinished() const { return mFinished; }
    float SkipCharge() const { return mSkipCharge; }
    // The piece's picture, null when it did not load.
    TSpritePtr PieceSprite(const CGridPiece* piece) const;

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    void DrawContent() override;
    void UpdateSkipButton() override;

private:
    struct TPieceLook {
        TSpritePtr sprite;
        float scale = 1.0f;
        int32_t blendMode = 0;
    };

    void ReadPieces(const TWindowStyle& style);
    // Every piece at home, nothing selected or sliding.
    void BuildPieces();
    void Select(CGridPiece* piece);
    void ChooseSecond(CGridPiece* piece);
    void SetHovered(CGridPiece* piece);
    void StepMoves();
    void Finish();
    void Sparkle(const CGridPiece& piece) const;
    void PlaySound(const char* name);
    void DrawPiece(const CGridPiece& piece, bool withShadow);
    TPieceLook& Look(const CGridPiece* piece) { return mLooks[piece]; }

    SlideGrid mGrid;
    std::vector<SlideGrid::TRecord> mRecords;
    std::vector<TTexturePtr> mTextures;
    std::map<const CGridPiece*, TPieceLook> mLooks;
    TSpritePtr mNet;
    CGridPiece* mFirst = nullptr;
    CGridPiece* mHovered = nullptr;
    bool mFinished = false;
    float mSkipCharge = 0.0f;
    bool mSkipCharging = false;
    int32_t mMoveDelay = 0;
};
