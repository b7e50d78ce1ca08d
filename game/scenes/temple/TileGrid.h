#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/base/String.h"
#include "core/base/Vector.h"

// The fire temple small altar's rules without a window: nine tiles in three
// rows and three columns, tile k at home in row k / 3 and column k % 3. A
// move turns one row or column by one cell, animated a tick at a time: the
// line's three tiles slide 5 px on together until they have come one cell
// on, the tile pushed past the grid's edge coming back in at the other end,
// and then the line turns. The window draws each cell's tile at the cell's
// position (the wrapping one twice, clipped to the grid), and plays the
// glows and the move sound the ticks report.
class TileGrid {
public:
    static constexpr int32_t kSide = 3;
    static constexpr int32_t kCells = kSide * kSide;

    enum class EMove { kNone, kLeft, kRight, kUp, kDown };

    struct TCell {
        // Where the tile that starts in this cell stands; the third
        // component is the draw spec's, 1.
        TVec3 home;
        // Where the cell's tile is drawn: home, unless it slides.
        TVec3 position;
        bool sliding = false;
        int32_t tile = 0;
        // Kept in the saved record, never used.
        int32_t reserved = 0;
    };

    // What one tick did, for the window to play.
    struct TTick {
        bool moveSoundStarts = false;
        bool moveSoundStops = false;
        // A move ended: every tile now home glows.
        bool cameToRest = false;
        // Every tile was home with no move under way at the end of the
        // previous tick: the puzzle finishes a tick after it is solved.
        bool solved = false;
    };

    // Every cell at its home, holding its own tile.
    explicit TileGrid(const std::array<TVec3, kCells>& homes = {});

    // Ten random rotations of the tile numbers, without animation. Each
    // takes five values of next() (a 32-bit draw): the row, the column, the
    // axis, the row's direction, the column's direction.
    void Shuffle(const std::function<uint32_t()>& next);
    // Turns the row (left, right) or column (up, down) by one cell at once.
    void Rotate(EMove move, int32_t line);

    // Starts the move on the row or column. False, with nothing changed,
    // while a move runs or for a line outside 0..2.
    bool Request(EMove move, int32_t line);
    // One tick of the move under way, then the solved check.
    TTick Tick();
    // Every tile into its own cell at once; a move under way is cancelled
    // first, so that its end cannot turn a line out of order again.
    void Skip();
    // How far from the cell's position its tile is drawn a second time, as
    // it comes back in at the other end of its line; false for a cell whose
    // tile does not wrap now (only the one leaving the grid's edge does).
    bool WrapOffset(int32_t row, int32_t column, TVec3& offset) const;

    // One record a cell, row by row:
    // "%f|%f|%f|%f|%f|%f|%d|%d|%d|%d|%d;" of position, home, three flags of
    // the slide (0, kept for the record's shape), reserved and the tile. The
    // grid is saved at rest, a move under way as if it had ended: the move
    // is the player's from the click on, its slide only its picture.
    TString Save() const;
    // Reads a saved text back, at rest. False, with nothing changed, unless
    // the text is exactly nine records of plain numbers, the coordinates
    // finite and on a screen's scale, the flags 0 or 1 and the tiles each
    // of 0..8 once.
    bool Load(const TString& text);

    const TCell& Cell(int32_t row, int32_t column) const { return mCells[Index(row, column)]; }
    bool IsHome(int32_t row, int32_t column) const { return Cell(row, column).tile == Index(row, column); }
    bool IsBusy() const { return mMove != EMove::kNone; }
    // Whether every tile stands in its own cell.
    bool IsInOrder() const;
    // Whether every tile will stand in its own cell once the move under way
    // has turned its line.
    bool IsInOrderOnceMoved() const;

private:
    static int32_t Index(int32_t row, int32_t column) { return row * kSide + column; }
    // The indices of the line's cells in the move's order: the one whose
    // tile leaves the grid's edge first, the one at the free end last.
    static std::array<int32_t, kSide> Line(EMove move, int32_t line);
    // One step of the slide; true when it ended and the line turned.
    bool StepMove();
    void ComeToRest();
    // The grid as it stands once the move under way has turned its line,
    // at rest.
    TileGrid Moved() const;

    std::array<TCell, kCells> mCells;
    EMove mMove = EMove::kNone;
    int32_t mLine = 0;
    bool mSolved = false;
};
