#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/graphics/Sprite.h"
#include "core/graphics/Texture.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/museum/SlideGrid.h"

// What the picture puzzles on a grid of pieces share (the museum plan, the
// dark room's picture): the pieces from the style's "PuzzleItems" (the last
// five values of each piece: home row, home column, left, top, picture under
// "images/sprites/"), the net "PuzzleNet" with its top-left corner on the
// first piece's, and, unless the finished key is set, the arrangement the
// puzzle was left in (kept under its save and cells keys as it changes, a
// close of the game included), or a shuffle. The words of
// the first visit show once, when the table has them. A click on a piece
// picks it ("puzzleSelect", a sparkle, the piece 1.1 times larger), the same
// piece again lets it go ("puzzmovefinished"), another one that the puzzle
// allows swaps the two: 10 ticks later ("puzzleOnMove") they glide by the
// grid's rules, each arrival sounding "puzzmovefinished" with a sparkle.
// Clicks and the pointer do nothing while pieces move or once the picture is
// finished. On the tick after a piece came home, a picture with every piece
// in place is finished: the key is set and the puzzle ends its own way. The
// skip puts every piece home, to be finished on the next tick.
class CGridPuzzleWindow : public CPuzzleSceneWindow {
public:
    static TClassId ClassId();
    TW_WINDOW_CLASS(CGridPuzzleWindow, CPuzzleSceneWindow)

    struct TGridSetup {
        // Values a piece takes in "PuzzleItems"; those before the last five
        // are not used.
        int valuesPerPiece;
        const char* finishedKey;
        // The first visit's words: the label shows until the player has
        // read it, which sets the key.
        const char* openingKey;
        const char* openingLabel;
        // The least alpha of a piece's picture that a click finds.
        int32_t hitThreshold;
        // How much larger a piece is drawn while it glides.
        float movingScale;
        // What a piece arriving home sounds besides its arrival; none when
        // null.
        const char* homeSound;
        // Where the arrangement left is kept.
        TBoardKeys board;
    };

    CGridPuzzleWindow(const TSetup& setup, const TGridSetup& gridSetup, std::unique_ptr<SlideGrid> grid);
    ~CGridPuzzleWindow() override;

    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    void SkipGame() override;

    const SlideGrid& Grid() const { return *mGrid; }
    // The piece whose picture is solid under the point, or null.
    CGridPiece* FindPieceAt(const TPoint& point) const;
    const CGridPiece* FirstSelection() const { return mFirst; }
    const CGridPiece* Hovered() const { return mHovered; }
    bool IsFinished() const { return mFinished; }
    // The piece's picture, null when it did not load.
    TSpritePtr PieceSprite(const CGridPiece* piece) const;

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    // The arrangement, forgotten once the picture is finished.
    TBoardTexts BoardTexts() const override;
    // From the swap that makes the picture whole, while its pieces still
    // glide home.
    bool IsTaskDone() const override { return IsPuzzleSolved() || mGrid->IsSolvedOnceStill(); }

    // Whether a click may pick the piece; a puzzle that refuses it may say
    // so with a sound.
    virtual bool TakesClick(const CGridPiece&) { return true; }
    // A click on a piece that the puzzle takes: the player has moved.
    virtual void NoteMove() { ArmSkip(); }
    // Whether the picked piece may change places with the other.
    virtual bool MaySwap(const CGridPiece& /*first*/, const CGridPiece& /*other*/) { return true; }
    // Whether the pointer over the piece lights it.
    virtual bool Lights(const CGridPiece& piece) const = 0;
    // The puzzle's end, once its finished key is set.
    virtual void Finish() = 0;
    void SayLastWords() override { Finish(); }

    // The pieces at rest, the net over them, then the gliding pieces with
    // their shadows.
    void DrawBoard();
    // The piece where it is drawn now, in its look; with a shadow, first its
    // faint copy down and to the left.
    void DrawPiece(const CGridPiece& piece, bool withShadow);
    void PlaySound(const char* name);

private:
    struct TPieceLook {
        TSpritePtr sprite;
        float scale = 1.0f;
        int32_t blendMode = 0;
    };

    void ReadPieces(const TWindowStyle& style);
    // The arrangement left before, when there is one that fits the grid.
    bool RestoreArrangement();
    // Every piece at home, nothing picked or moving.
    void BuildPieces();
    void Select(CGridPiece* piece);
    void ChooseSecond(CGridPiece* piece);
    void LetGo();
    void SetHovered(CGridPiece* piece);
    void StepMoves();
    void Sparkle(const CGridPiece& piece) const;
    TPieceLook& Look(const CGridPiece* piece) { return mLooks[piece]; }

    const TGridSetup mGridSetup;
    std::unique_ptr<SlideGrid> mGrid;
    std::vector<SlideGrid::TRecord> mRecords;
    std::vector<TTexturePtr> mTextures;
    std::map<const CGridPiece*, TPieceLook> mLooks;
    TSpritePtr mNet;
    CGridPiece* mFirst = nullptr;
    CGridPiece* mHovered = nullptr;
    bool mFinished = false;
    int32_t mMoveDelay = 0;
    // Ticks left before a picture just made whole says its words.
    int32_t mWholePictureWait = 0;
};
