#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/scenes/museum/GridPiece.h"

// The rules of a picture puzzle's grid (the museum plan's, and the dark
// room's as `SwapGrid`): pieces in a grid of rows, each piece with its home
// cell. Two pieces change cells, at once (the shuffle) or by gliding a tick
// at a time towards their new cells. The grid's slots never change: a swap
// exchanges the pieces' cells, not their slots. The picture is solved when
// every piece is in place, which a piece becomes when it is built, when an
// instant swap leaves it at home, or when its glide ends at home.
class SlideGrid {
public:
    struct TCell {
        int32_t row = 0;
        int32_t column = 0;
    };
    // One tick's move in pixels along each axis towards the cell, from the
    // distance still to go on each.
    struct TStep {
        int32_t x = 0;
        int32_t y = 0;
    };
    using TGlideStep = TStep (*)(float dx, float dy);
    // What differs between the puzzles that use the grid: cells whose pieces
    // never leave home and that no piece is sent to, how many draws the
    // shuffle gives a slot before it keeps its piece, and the glide.
    struct TRules {
        std::vector<TCell> fixedCells;
        int32_t shuffleDraws = 1;
        TGlideStep glide = nullptr;
    };

    // The plan's rules: no fixed cell, one draw a slot, 2 px a tick.
    SlideGrid();
    explicit SlideGrid(TRules rules);

    // One piece as the pieces table lists it: its home cell and the top-left
    // corner of that cell.
    struct TRecord {
        int32_t homeRow = 0;
        int32_t homeColumn = 0;
        int32_t x = 0;
        int32_t y = 0;
        bool drawable = false;
    };

    // Every piece at home and in place, in table order; a new row begins
    // where the next record's home row is greater than the current one's.
    void Build(const std::vector<TRecord>& records);
    void Clear();

    // One random target a slot, row by row: unit() gives a fresh draw in
    // [0, 1). A target that is taken, fixed, or lies past a short row is
    // refused and drawn again while the slot has draws left; a slot whose
    // draws run out keeps its piece, and so does one that draws itself. A
    // fixed cell's piece stays where it is.
    void Shuffle(const std::function<float()>& unit);

    // False, with nothing changed, unless both pieces are there and can be
    // drawn. A piece swapped with itself changes nothing. Instant: both stand
    // in their new cells at once, in place when that is home. Animated: both
    // join the moving list, drawn where they were, and are not in place.
    bool SwapPieces(CGridPiece* a, CGridPiece* b, bool instant);

    // Same row and the next column, or same column and the next row.
    static bool AreNeighbours(const CGridPiece& a, const CGridPiece& b);

    // Moves the gliding pieces, in list order, one glide step towards their
    // cells. A piece arrives when its next step would reach its cell; it
    // then stands there, leaves the list, is in place when at home, and ends
    // this tick's step: the pieces behind it move on the next. Returns the
    // piece that arrived, or null.
    CGridPiece* Step();
    // Whether the last step that had pieces to move ended with one at home;
    // cleared by the call.
    bool TakeArrivedHome();
    // Notes an arrival at home, as the skip's rebuild does.
    void NoteArrivedHome() { mArrivedHome = true; }

    // False for an empty grid.
    bool IsSolved() const;
    // Whether every piece stands in or glides to its home: the grid is
    // solved once the gliding ends. False for an empty grid.
    bool IsSolvedOnceStill() const;

    // The cell each piece stands in, in table order (where a gliding piece
    // is going).
    std::vector<TCell> Cells() const;
    // Each piece, in table order, stood at once in its cell of the list, in
    // place when that is home. False, with nothing changed, unless the list
    // gives every piece one cell of its own on the grid, leaves the fixed
    // cells' pieces and those that cannot be drawn at home, and nothing
    // glides.
    bool Arrange(const std::vector<TCell>& cells);

    int32_t RowCount() const { return int32_t(mRows.size()); }
    // The length of the longest row.
    int32_t ColumnCount() const { return mColumnCount; }
    const std::vector<std::vector<CGridPiece*>>& Rows() const { return mRows; }
    // The pieces in table order.
    const std::vector<std::unique_ptr<CGridPiece>>& Pieces() const { return mPieces; }
    const std::vector<CGridPiece*>& Moving() const { return mMoving; }
    bool IsSliding() const { return !mMoving.empty(); }
    // The piece that stands in the cell, or null.
    CGridPiece* PieceAt(int32_t row, int32_t column) const;

    bool IsFixed(int32_t row, int32_t column) const;

private:
    static void TakeCell(CGridPiece& piece, const CGridPiece& from);

    TRules mRules;
    std::vector<std::unique_ptr<CGridPiece>> mPieces;
    std::vector<std::vector<CGridPiece*>> mRows;
    std::vector<CGridPiece*> mMoving;
    int32_t mColumnCount = 0;
    bool mArrivedHome = false;
};
