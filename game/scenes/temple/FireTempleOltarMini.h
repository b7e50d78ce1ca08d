#pragma once

#include <cstdint>

#include "core/script/OwnedScriptFunctions.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/temple/TileGrid.h"

// The fire temple's small altar ("fire_templewindow_mini"),
// on the rules of `TileGrid`: the scene's first nine special sprites are the
// tiles in solved order, each at its cell's home. The screen script's
// buttons call the global script functions "Left" and "Right" with a row,
// "Up" and "Down" with a column; a move plays "Move" while its tiles slide,
// the one pushed out at the grid's edge coming in at the other end, and once
// it ends every tile at home glows ("e01" for tile 0 to "e09" for tile 8).
// The tick after the last tile came home, "FireTempleMiniFinished" is set
// and the screen swaps back to the fire temple's altar. The skip
// ("SkipWaterTempleDoorGame", its button "SkipWaterTempleDoor" 192 ticks
// after the first move) puts every tile home at once. The tiles are kept as
// each move leaves them from its click on, while they still slide, and read
// back on the next visit.
class CFireTempleOltarMini : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CFireTempleOltarMini, CPuzzleSceneWindow)

    CFireTempleOltarMini();
    ~CFireTempleOltarMini() override;

    // The grid takes no clicks; the buttons are the script's.
    bool OnMouseDown(const TPoint&) override { return true; }
    bool OnMouseUp(const TPoint&) override { return true; }
    void SkipGame() override;

    // A move of the row or column, 0 to 2; nothing while a move runs.
    void Left(int32_t row);
    void Right(int32_t row);
    void Up(int32_t column);
    void Down(int32_t column);

    const TileGrid& Grid() const { return mGrid; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    // From the arrow whose move brings the tiles in order, while they still
    // slide.
    bool IsTaskDone() const override { return IsPuzzleSolved() || mGrid.IsInOrderOnceMoved(); }
    // The background, the tiles, the foreground, then the glows over all.
    void DrawContent() override;

private:
    void BindMoveFunctions();
    void RequestMove(TileGrid::EMove move, int32_t line);
    // The tile's special sprite; null past the scene's list.
    TSprite* TileSprite(int32_t tile) const;
    void GlowTilesAtHome();
    // Where the tiles at home are drawn, in the window: the grid.
    TRect GridArea() const;
    void DrawTiles();
    static void DrawTileAt(TSprite& sprite, const TVec3& position);
    void LoadState();

    TileGrid mGrid;
    TOwnedScriptFunctions mMoveFunctions;
};
