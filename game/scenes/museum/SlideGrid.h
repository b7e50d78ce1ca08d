#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/scenes/museum/MapPuzzlePiece.h"

// The rules of the museum plan puzzle: pieces in a grid of rows, each piece
// with its home cell. Two 4-neighbours change cells, at once (the shuffle)
// or by sliding 2 px a tick towards their new cells. The grid's slots never
// change: a swap exchanges the pieces' cells, not their slots. The plan is
// solved when every piece is in place, which a piece becomes when it is
// built, when an instant swap leaves it at home, or when its slide ends at
// home.
class SlideGrid {
public:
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
    // [0, 1). A slot whose target is taken, or lies past a short row, keeps
    // its piece; a slot that draws itself keeps it too.
    void Shuffle(const std::function<float()>& unit);

    // False, with nothing changed, unless both pieces are there and can be
    // drawn. A piece swapped with itself changes nothing. Instant: both stand
    // in their new cells at once, in place when that is home. Animated: both
    // join the moving list, drawn where they were, and are not in place.
    bool SwapPieces(CMapPuzzlePiece* a, CMapPuzzlePiece* b, bool instant);

    // Same row and the next column, or same column and the next row.
    static bool AreNeighbours(const CMapPuzzlePiece& a, const CMapPuzzlePiece& b);

    // Moves the sliding pieces, in list order, 2 px towards their cells. A
    // piece arrives when its next step would reach its cell; it then stands
    // there, leaves the list, is in place when at home, and ends this tick's
    // step: the pieces behind it move on the next. Returns the piece that
    // arrived, or null.
    CMapPuzzlePiece* Step();
    // Whether the last step that had pieces to move ended with one at home;
    // cleared by the call.
    bool TakeArrivedHome();
    // Notes an arrival at home, as the skip's rebuild does.
    void NoteArrivedHome() { mArrivedHome = true; }

    // False for an empty grid.
    bool IsSolved() const;

    int32_t RowCount() const { return int32_t(mRows.size()); }
    // The length of the longest row.
    int32_t ColumnCount() const { return mColumnCount; }
    const std::vector<std::vector<CMapPuzzlePiece*>>& Rows() const { return mRows; }
    // The pieces in table order.
    const std::vector<std::unique_ptr<CMapPuzzlePiece>>& Pieces() const { return mPieces; }
    const std::vector<CMapPuzzlePiece*>& Moving() const { return mMoving; }
    bool IsSliding() const { return !mMoving.empty(); }
    // The piece that stands in the cell, or null.
    CMapPuzzlePiece* PieceAt(int32_t row, int32_t column) const;

private:
    static void TakeCell(CMapPuzzlePiece& piece, const CMapPuzzlePiece& from);

    std::vector<std::unique_ptr<CMapPuzzlePiece>> mPieces;
    std::vector<std::vector<CMapPuzzlePiece*>> mRows;
    std::vector<CMapPuzzlePiece*> mMoving;
    int32_t mColumnCount = 0;
    bool mArrivedHome = false;
};
