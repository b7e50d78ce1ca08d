#pragma once

#include <vector>

#include "tools/imaging/Image.h"

// A list picture as a player takes it in at a glance: its ink (the alpha of
// its wash and lines) averaged over a coarse grid, its solid shape fitted
// whole into the grid's square, after turning it about its centre and
// mirroring it. Two items whose glances differ little, in some turn, are
// one thing to a player however their outlines differ in detail: two
// tilted books, a palette and a jug drawn as one rounded lump.
struct TInkGlance {
    static constexpr int kCells = 16;
    // kCells x kCells means of the alpha, rows top to bottom; empty for a
    // picture with no solid pixel.
    std::vector<float> cells;
};

TInkGlance InkGlanceOf(const TImage& image, double turnDegrees, bool mirror);

// The mean difference of the two glances' ink over the cells either of them
// inks (0 alike to 1); 1 when either is empty.
double InkGlanceDifference(const TInkGlance& a, const TInkGlance& b);
