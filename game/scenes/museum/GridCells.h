#pragma once

#include <optional>
#include <vector>

#include "core/base/String.h"
#include "game/scenes/museum/SlideGrid.h"

// A grid puzzle's arrangement as the saved game keeps it: each piece's cell
// in table order, a board record of its row and column ("0,1;0,0;").
TString EncodeGridCells(const std::vector<SlideGrid::TCell>& cells);

// The cells of the text; none when it is not records of two numbers.
// Whether they fit a grid is the grid's to say.
std::optional<std::vector<SlideGrid::TCell>> DecodeGridCells(const TString& text);
