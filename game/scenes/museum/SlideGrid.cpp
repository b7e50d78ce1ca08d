/*
 * Moves puzzle pieces between the cells of a grid, at once or by gliding. Build creates the
 * pieces, Shuffle and Arrange place them instantly, and an animated SwapPieces queues them in
 * mMoving for Step to advance tick by tick. A piece's cell and corner change as soon as a swap
 * starts, while its drawn position catches up later. mPieces owns the pieces; mRows and mMoving
 * only point into it, so Clear empties them together.
 */
#include "game/scenes/museum/SlideGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kSlidePixels = 2.0f;

// The plan's pieces slide 2 px a tick along the line to their cell.
SlideGrid::TStep SlideStep(float dx, float dy)
{
    const float length = std::sqrt(dx * dx + dy * dy);
    // A piece already at its corner would divide by zero; the zero step returned instead counts as
    // arrived on both axes.
    if (length <= 0)
        return {};
    // The cast cuts towards zero: 30 and 40 px to go give 1.2 and 1.6, so 1 and 1. The longer axis
    // keeps at least 1 px, so a glide cannot stall.
    return {int32_t(kSlidePixels * dx / length), int32_t(kSlidePixels * dy / length)};
}

// Whether a step along one axis has reached the destination: a still axis
// has; a moving one once the next step would get there.
bool AxisArrived(int32_t drawn, int32_t step, int32_t destination)
{
    // Called after the step was added: drawn at 6 with step 2 and destination 8 has arrived, and
    // Step closes the gap.
    if (step > 0)
        return drawn + step >= destination;
    if (step < 0)
        return drawn + step <= destination;
    return true;
}

// For a count of 4, a draw of 0.5 gives 2, and a draw of 1.0 is held to 3. The count must be at
// least 1.
int32_t TargetIndex(float draw, int32_t count) { return std::clamp(int32_t(draw * float(count)), 0, count - 1); }

}  // namespace

SlideGrid::SlideGrid() : SlideGrid(TRules{}) {}

SlideGrid::SlideGrid(TRules rules) : mRules(std::move(rules))
{
    if (!mRules.glide)
        mRules.glide = &SlideStep;
}

bool SlideGrid::IsFixed(int32_t row, int32_t column) const
{
    return std::any_of(mRules.fixedCells.begin(), mRules.fixedCells.end(),
                       [&](const TCell& cell) { return cell.row == row && cell.column == column; });
}

void SlideGrid::Clear()
{
    mMoving.clear();
    mRows.clear();
    mPieces.clear();
    mColumnCount = 0;
    mArrivedHome = false;
}

void SlideGrid::Build(const std::vector<TRecord>& records)
{
    Clear();
    std::vector<CGridPiece*> row;
    for (size_t k = 0; k < records.size(); ++k) {
        const TRecord& record = records[k];
        auto piece = std::make_unique<CGridPiece>();
        piece->homeRow = piece->row = record.homeRow;
        piece->homeColumn = piece->column = record.homeColumn;
        piece->x = piece->drawnX = record.x;
        piece->y = piece->drawnY = record.y;
        piece->drawable = record.drawable;
        row.push_back(piece.get());
        mPieces.push_back(std::move(piece));
        // The row stays open until the next home row is greater or the records end: home rows 0,
        // 0, 1 give rows of two and one.
        if (k + 1 < records.size() && records[k + 1].homeRow <= record.homeRow)
            continue;
        mColumnCount = std::max(mColumnCount, int32_t(row.size()));
        mRows.push_back(std::move(row));
        row.clear();
    }
}

void SlideGrid::Shuffle(const std::function<float()>& unit)
{
    if (mRows.empty())
        return;
    const int32_t rows = RowCount();
    const int32_t columns = mColumnCount;
    std::vector<bool> used(size_t(rows * columns), false);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < int32_t(mRows[size_t(r)].size()); ++c) {
            CGridPiece* piece = mRows[size_t(r)][size_t(c)];
            // The longest row is the stride, so short rows leave unused numbers: with 5 columns,
            // row 2 column 1 is 11.
            const int32_t i = r * columns + c;
            if (used[size_t(i)] || IsFixed(piece->homeRow, piece->homeColumn))
                continue;
            for (int32_t draw = 0; draw < mRules.shuffleDraws; ++draw) {
                const int32_t tr = TargetIndex(unit(), rows);
                const int32_t tc = TargetIndex(unit(), columns);
                const int32_t j = tr * columns + tc;
                // The row's length is tested before the slot is read below, since a column drawn
                // for the longest row may lie past a shorter one.
                if (used[size_t(j)] || IsFixed(tr, tc) || tc >= int32_t(mRows[size_t(tr)].size()))
                    continue;
                // Both slots are marked, so a piece is swapped at most once. A swap refused for an
                // undrawable piece marks neither, yet still ends this slot's draws.
                if (SwapPieces(piece, mRows[size_t(tr)][size_t(tc)], true))
                    used[size_t(i)] = used[size_t(j)] = true;
                break;
            }
        }
    }
}

void SlideGrid::TakeCell(CGridPiece& piece, const CGridPiece& from)
{
    piece.row = from.row;
    piece.column = from.column;
    piece.x = from.x;
    piece.y = from.y;
}

bool SlideGrid::SwapPieces(CGridPiece* a, CGridPiece* b, bool instant)
{
    // Both are checked first: a swap half made would leave two pieces in one
    // cell and the plan unsolvable.
    if (!a || !b || !a->drawable || !b->drawable)
        return false;
    if (a == b)
        return true;
    // The copy keeps a's old cell, which the next line overwrites before b can take it.
    const CGridPiece formerA = *a;
    TakeCell(*a, *b);
    TakeCell(*b, formerA);
    for (CGridPiece* piece : {a, b}) {
        if (instant) {
            piece->drawnX = piece->x;
            piece->drawnY = piece->y;
            piece->moving = false;
            piece->inPlace = piece->IsAtHome();
            continue;
        }
        piece->inPlace = false;
        // A piece already gliding is in the list and just heads for its new cell; a second entry
        // would move it twice a tick and outlast its arrival.
        if (!piece->moving)
            mMoving.push_back(piece);
        piece->moving = true;
    }
    return true;
}

bool SlideGrid::AreNeighbours(const CGridPiece& a, const CGridPiece& b)
{
    const int32_t rows = std::abs(a.row - b.row);
    const int32_t columns = std::abs(a.column - b.column);
    return rows + columns == 1;
}

CGridPiece* SlideGrid::Step()
{
    if (mMoving.empty())
        return nullptr;
    bool arrivedHome = false;
    CGridPiece* arrived = nullptr;
    for (auto it = mMoving.begin(); it != mMoving.end(); ++it) {
        CGridPiece& piece = **it;
        // The step is worked out afresh from the distance left, so a piece swapped again in
        // mid-glide turns towards its new cell.
        const TStep step = mRules.glide(float(piece.x - piece.drawnX), float(piece.y - piece.drawnY));
        const int32_t stepX = step.x;
        const int32_t stepY = step.y;
        piece.drawnX += stepX;
        piece.drawnY += stepY;
        if (!AxisArrived(piece.drawnX, stepX, piece.x) || !AxisArrived(piece.drawnY, stepY, piece.y))
            continue;
        piece.drawnX = piece.x;
        piece.drawnY = piece.y;
        piece.moving = false;
        piece.inPlace = piece.IsAtHome();
        arrivedHome = piece.inPlace;
        arrived = &piece;
        // Erasing invalidates the iterator, so the loop must end here; the piece itself lives on
        // in mPieces and can be returned.
        mMoving.erase(it);
        break;
    }
    // Each step with pieces to move overwrites the note, so an arrival at home must be taken
    // before the next such step.
    mArrivedHome = arrivedHome;
    return arrived;
}

bool SlideGrid::TakeArrivedHome()
{
    const bool arrived = mArrivedHome;
    mArrivedHome = false;
    return arrived;
}

bool SlideGrid::IsSolved() const
{
    if (mPieces.empty())
        return false;
    // inPlace is false during a glide, so unlike IsSolvedOnceStill this waits for the last piece
    // to arrive.
    return std::all_of(mPieces.begin(), mPieces.end(), [](const auto& piece) { return piece->inPlace; });
}

bool SlideGrid::IsSolvedOnceStill() const
{
    if (mPieces.empty())
        return false;
    return std::all_of(mPieces.begin(), mPieces.end(), [](const auto& piece) { return piece->IsAtHome(); });
}

std::vector<SlideGrid::TCell> SlideGrid::Cells() const
{
    std::vector<TCell> cells;
    for (const auto& piece : mPieces)
        cells.push_back({piece->row, piece->column});
    return cells;
}

bool SlideGrid::Arrange(const std::vector<TCell>& cells)
{
    if (cells.size() != mPieces.size() || !mMoving.empty())
        return false;
    std::vector<bool> taken(size_t(RowCount() * mColumnCount), false);
    for (size_t k = 0; k < cells.size(); ++k) {
        const TCell& cell = cells[k];
        const CGridPiece& piece = *mPieces[k];
        if (cell.row < 0 || cell.row >= RowCount() || cell.column < 0 ||
            cell.column >= int32_t(mRows[size_t(cell.row)].size()))
            return false;
        const size_t index = size_t(cell.row * mColumnCount + cell.column);
        // As many distinct cells as pieces means that every cell of the grid gets exactly one
        // piece.
        if (taken[index])
            return false;
        taken[index] = true;
        const bool staysHome = !piece.drawable || IsFixed(piece.homeRow, piece.homeColumn);
        if (staysHome && (cell.row != piece.homeRow || cell.column != piece.homeColumn))
            return false;
    }
    // A cell's corner is that of the piece standing in it now.
    std::vector<std::pair<int32_t, int32_t>> corners;
    // All corners are read before any piece moves, as the loop below overwrites the positions they
    // come from.
    for (const TCell& cell : cells) {
        const CGridPiece* standing = PieceAt(cell.row, cell.column);
        if (!standing)
            return false;
        corners.emplace_back(standing->x, standing->y);
    }
    for (size_t k = 0; k < cells.size(); ++k) {
        CGridPiece& piece = *mPieces[k];
        piece.row = cells[k].row;
        piece.column = cells[k].column;
        piece.x = piece.drawnX = corners[k].first;
        piece.y = piece.drawnY = corners[k].second;
        piece.inPlace = piece.IsAtHome();
    }
    return true;
}

CGridPiece* SlideGrid::PieceAt(int32_t row, int32_t column) const
{
    // The pieces are searched because mRows keeps the built slots, not who stands where after a
    // swap. A gliding piece is found at its destination.
    for (const auto& piece : mPieces)
        if (piece->row == row && piece->column == column)
            return piece.get();
    return nullptr;
}
