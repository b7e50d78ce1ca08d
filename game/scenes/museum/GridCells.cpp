#include "game/scenes/museum/GridCells.h"

#include <string_view>

namespace {

// Larger than any grid a puzzle lays out: a longer number is damage.
constexpr int32_t kMostDigits = 2;

// The number that fills the text, or -1.
int32_t SmallNumber(std::string_view text)
{
    if (text.empty() || text.size() > size_t(kMostDigits))
        return -1;
    int32_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return -1;
        value = value * 10 + (digit - '0');
    }
    return value;
}

}  // namespace

TString EncodeGridCells(const std::vector<SlideGrid::TCell>& cells)
{
    TString text;
    for (const SlideGrid::TCell& cell : cells)
        text += TString::Format("%d,%d;", int(cell.row), int(cell.column));
    return text;
}

std::optional<std::vector<SlideGrid::TCell>> DecodeGridCells(const TString& text)
{
    const std::string_view pieces(text.CStr(), size_t(text.Length()));
    std::vector<SlideGrid::TCell> cells;
    size_t position = 0;
    while (position < pieces.size()) {
        const size_t comma = pieces.find(',', position);
        const size_t end = comma == std::string_view::npos ? comma : pieces.find(';', comma + 1);
        if (end == std::string_view::npos)
            return std::nullopt;
        const int32_t row = SmallNumber(pieces.substr(position, comma - position));
        const int32_t column = SmallNumber(pieces.substr(comma + 1, end - comma - 1));
        if (row < 0 || column < 0)
            return std::nullopt;
        cells.push_back({row, column});
        position = end + 1;
    }
    return cells;
}
