#pragma once

#include <optional>
#include <vector>

#include "core/base/String.h"
#include "game/scenes/museum/SlideGrid.h"

// A grid puzzle's arrangement as the saved game keeps it: each piece's cell
// in table order, row and column as decimal numbers joined by "," and ended
// by ";" ("0,1;0,0;").
TString EncodeGridCells(const std::vector<SlideGrid::TCell>& cells);

// The cells of the text; none when a piece is not two numbers from 0 to 99
// joined by "," and ended by ";". Whether they fit a grid is the grid's to
// say.
std::optional<std::vector<SlideGrid::TCell>> DecodeGridCells(const TString& text);
