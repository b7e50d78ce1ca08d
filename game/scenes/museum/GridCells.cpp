/*
 * Turns grid cells into board record text and back, the row before the column both ways, so order
 * survives the round trip.
 */
#include "game/scenes/museum/GridCells.h"

#include "game/scenes/BoardRecords.h"

namespace {

constexpr size_t kCellNumbers = 2;

}  // namespace

TString EncodeGridCells(const std::vector<SlideGrid::TCell>& cells)
{
    std::vector<TBoardRecord> records;
    for (const SlideGrid::TCell& cell : cells)
        records.push_back({cell.row, cell.column});
    return EncodeBoardRecords(records);
}

std::optional<std::vector<SlideGrid::TCell>> DecodeGridCells(const TString& text)
{
    // Asking for two numbers a record is what makes record[0] and record[1] below exist.
    const auto records = DecodeBoardRecords(text, kCellNumbers);
    if (!records)
        return std::nullopt;
    std::vector<SlideGrid::TCell> cells;
    for (const TBoardRecord& record : *records)
        cells.push_back({record[0], record[1]});
    return cells;
}
