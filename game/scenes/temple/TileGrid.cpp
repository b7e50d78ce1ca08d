/*
 * Plays the tile puzzle as data: a request records a move, each tick slides the line's three
 * cells, and the slide's end turns the tile numbers and puts the positions back home. Through a
 * move the cells keep their places and homes and trade only tile numbers, so the order check
 * compares each number with its index. Saving works on a copy whose move has ended, and loading
 * fills a separate array that replaces the grid only once the whole text has passed.
 */
#include "game/scenes/temple/TileGrid.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

using EMove = TileGrid::EMove;

constexpr int32_t kShuffleRotations = 10;
// 2^-32: a 32-bit draw as a fraction of one.
constexpr double kDrawUnit = 2.3283064365386963e-10;
// The step is a single-precision constant worked in double precision and
// kept as a float: that arithmetic sets how many ticks a slide takes.
constexpr float kSlideStep = 5.0f;
// Far beyond any screen, yet small enough that a 5 px step still moves a
// float: a slide between saved homes always ends.
constexpr float kMaxCoordinate = 100000.0f;

constexpr size_t kRecordFields = 11;

float Stepped(float value, float step) { return float(double(value) + double(step)); }

// Maps a draw scaled to 0..3 onto a line: 0.4 gives 0 and 1.0 gives 1. The largest 32-bit draw
// rounds up to 3.0 as a float and still gives 2.
int32_t LineOf(float draw) { return draw < 1.0f ? 0 : draw < 2.0f ? 1 : 2; }

bool IsRowMove(EMove move) { return move == EMove::kLeft || move == EMove::kRight; }

// The whole field must be the number: a saved text only ever holds plain
// numbers, so anything around them means the text was damaged.
template <typename TNumber> bool ReadNumber(std::string_view field, TNumber& value)
{
    // An empty field fails in from_chars itself, but "12px" reads as 12 and stops at the p, which
    // only the comparison with last catches.
    const char* last = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), last, value);
    return error == std::errc() && stop == last;
}

bool ReadCoordinate(std::string_view field, float& value)
{
    return ReadNumber(field, value) && std::isfinite(value) && std::fabs(value) <= kMaxCoordinate;
}

bool ReadFlag(std::string_view field)
{
    int32_t flag = -1;
    return ReadNumber(field, flag) && (flag == 0 || flag == 1);
}

// The record's eleven fields, split at "|"; false for another count.
bool SplitRecord(std::string_view record, std::array<std::string_view, kRecordFields>& fields)
{
    size_t start = 0;
    for (size_t index = 0; index < kRecordFields; ++index) {
        // The eleventh field runs to the record's end, so a twelfth shows up as a bar inside it,
        // which the return refuses.
        const size_t bar = index + 1 < kRecordFields ? record.find('|', start) : record.size();
        if (bar == std::string_view::npos)
            return false;
        fields[index] = record.substr(start, bar - start);
        start = bar + 1;
    }
    return fields.back().find('|') == std::string_view::npos;
}

bool ReadCell(std::string_view record, TileGrid::TCell& cell)
{
    std::array<std::string_view, kRecordFields> fields;
    if (!SplitRecord(record, fields))
        return false;
    // The saved position is only checked, not kept: Load puts each cell at its home.
    TVec3 position;
    float* const coordinates[] = {&position.x, &position.y, &position.z, &cell.home.x, &cell.home.y, &cell.home.z};
    for (size_t index = 0; index < std::size(coordinates); ++index)
        if (!ReadCoordinate(fields[index], *coordinates[index]))
            return false;
    return ReadFlag(fields[6]) && ReadFlag(fields[7]) && ReadFlag(fields[8]) && ReadNumber(fields[9], cell.reserved) &&
           ReadNumber(fields[10], cell.tile);
}

}  // namespace

TileGrid::TileGrid(const std::array<TVec3, kCells>& homes)
{
    for (int32_t index = 0; index < kCells; ++index) {
        mCells[index].home = homes[index];
        mCells[index].position = homes[index];
        mCells[index].tile = index;
    }
}

std::array<int32_t, TileGrid::kSide> TileGrid::Line(EMove move, int32_t line)
{
    switch (move) {
    case EMove::kLeft:
        return {Index(line, 0), Index(line, 1), Index(line, 2)};
    case EMove::kRight:
        return {Index(line, 2), Index(line, 1), Index(line, 0)};
    case EMove::kUp:
        return {Index(0, line), Index(1, line), Index(2, line)};
    case EMove::kDown:
    case EMove::kNone:
        break;
    }
    // kNone shares the order of a move down, so Tick, WrapOffset and Moved test IsBusy before they
    // ask for a line.
    return {Index(2, line), Index(1, line), Index(0, line)};
}

void TileGrid::Rotate(EMove move, int32_t line)
{
    // Each cell takes the tile of the next one in the move's order, the last that of the first:
    // tiles 0 1 2 become 1 2 0 on a move left, and 2 0 1 on a move right, whose order starts at
    // column 2.
    const std::array<int32_t, kSide> cells = Line(move, line);
    const int32_t left = mCells[cells[0]].tile;
    mCells[cells[0]].tile = mCells[cells[1]].tile;
    mCells[cells[1]].tile = mCells[cells[2]].tile;
    mCells[cells[2]].tile = left;
}

void TileGrid::Shuffle(const std::function<uint32_t()>& next)
{
    for (int32_t rotation = 0; rotation < kShuffleRotations; ++rotation) {
        // The draws in this order, each used or not.
        const float row = float(double(next()) * kDrawUnit * 3.0);
        const float column = float(double(next()) * kDrawUnit * 3.0);
        const float axis = float(double(next()) * kDrawUnit);
        const float rowDirection = float(double(next()) * kDrawUnit);
        const float columnDirection = float(double(next()) * kDrawUnit);
        if (axis < 0.5f)
            Rotate(rowDirection < 0.5f ? EMove::kLeft : EMove::kRight, LineOf(row));
        else
            Rotate(columnDirection < 0.5f ? EMove::kUp : EMove::kDown, LineOf(column));
    }
}

bool TileGrid::Request(EMove move, int32_t line)
{
    if (IsBusy() || move == EMove::kNone || line < 0 || line >= kSide)
        return false;
    mMove = move;
    mLine = line;
    return true;
}

TileGrid::TTick TileGrid::Tick()
{
    TTick tick;
    // Taken before this tick renews it: a move that comes to rest on tick 20 and solves the grid
    // reports solved on tick 21.
    tick.solved = mSolved;
    if (IsBusy()) {
        // A requested move has no sliding cell until its first step, so this must be read before
        // StepMove sets the flags.
        tick.moveSoundStarts = !mCells[Line(mMove, mLine)[0]].sliding;
        tick.cameToRest = tick.moveSoundStops = StepMove();
    }
    mSolved = !IsBusy() && IsInOrder();
    return tick;
}

bool TileGrid::StepMove()
{
    const std::array<int32_t, kSide> line = Line(mMove, mLine);
    const bool row = IsRowMove(mMove);
    const float direction = mMove == EMove::kLeft || mMove == EMove::kUp ? -1.0f : 1.0f;
    for (const int32_t index : line) {
        TCell& cell = mCells[index];
        float& axis = row ? cell.position.x : cell.position.y;
        axis = Stepped(axis, direction * kSlideStep);
        cell.sliding = true;
    }
    // Homes need not lie a whole number of steps apart: the slide ends once
    // the middle tile reaches or passes the cell it slides into.
    const TCell& into = mCells[line[0]];
    const TCell& middle = mCells[line[1]];
    // Times direction, the distance left is positive until the middle tile arrives. With homes 100
    // px apart it is 0 on tick 20; with 102 px it is still 2 then, and tick 21 ends the slide 3 px
    // too far, which ComeToRest takes back.
    if (direction * ((row ? into.home.x : into.home.y) - (row ? middle.position.x : middle.position.y)) > 0.0f)
        return false;
    // Rotate comes first because ComeToRest clears mMove, and a kNone move would turn a column
    // down.
    Rotate(mMove, mLine);
    ComeToRest();
    return true;
}

bool TileGrid::WrapOffset(int32_t row, int32_t column, TVec3& offset) const
{
    if (!IsBusy())
        return false;
    const std::array<int32_t, kSide> line = Line(mMove, mLine);
    const TCell& leaving = mCells[line[0]];
    if (line[0] != Index(row, column) || !leaving.sliding)
        return false;
    // As far past the free end's outer edge as the tile is past its own:
    // a whole line's length behind it.
    const TVec3& end = mCells[line[2]].home;
    const TVec3& middle = mCells[line[1]].home;
    // With homes at x 100, 200 and 300 a move left gives 300 + 300 - 200 - 100 = 300: the tile at
    // 95 shows again at 395, and the second picture reaches 300 as the first reaches 0.
    offset = TVec3(end.x + end.x - middle.x - leaving.home.x, end.y + end.y - middle.y - leaving.home.y, 0.0f);
    return true;
}

bool TileGrid::IsInOrder() const
{
    for (int32_t index = 0; index < kCells; ++index)
        if (mCells[index].tile != index)
            return false;
    return true;
}

bool TileGrid::IsInOrderOnceMoved() const { return Moved().IsInOrder(); }

TileGrid TileGrid::Moved() const
{
    TileGrid moved = *this;
    if (moved.IsBusy()) {
        moved.Rotate(moved.mMove, moved.mLine);
        moved.ComeToRest();
    }
    return moved;
}

void TileGrid::ComeToRest()
{
    for (TCell& cell : mCells) {
        cell.position = cell.home;
        cell.sliding = false;
    }
    mMove = EMove::kNone;
}

void TileGrid::Skip()
{
    ComeToRest();
    for (int32_t index = 0; index < kCells; ++index)
        mCells[index].tile = index;
}

TString TileGrid::Save() const
{
    TString text;
    // The loop keeps the temporary grid alive, as mCells is a direct member of it.
    for (const TCell& cell : Moved().mCells) {
        const TVec3& home = cell.home;
        text += TString::Format("%f|%f|%f|%f|%f|%f|0|0|0|%d|%d;", double(home.x), double(home.y), double(home.z),
                                double(home.x), double(home.y), double(home.z), cell.reserved, cell.tile);
    }
    return text;
}

bool TileGrid::Load(const TString& text)
{
    const std::string_view rest(text.CStr(), size_t(text.Length()));
    std::array<TCell, kCells> cells;
    std::array<bool, kCells> tileSeen{};
    size_t start = 0;
    for (TCell& cell : cells) {
        const size_t semicolon = rest.find(';', start);
        if (semicolon == std::string_view::npos || !ReadCell(rest.substr(start, semicolon - start), cell))
            return false;
        // The range is tested before tileSeen is indexed. Nine records with no tile twice then
        // hold each of the nine once.
        if (cell.tile < 0 || cell.tile >= kCells || tileSeen[cell.tile])
            return false;
        tileSeen[cell.tile] = true;
        cell.position = cell.home;
        start = semicolon + 1;
    }
    // The ninth semicolon must end the text: a tenth record or a trailing newline fails.
    if (start != rest.size())
        return false;
    mCells = cells;
    mMove = EMove::kNone;
    return true;
}
