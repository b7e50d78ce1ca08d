#pragma once

#include "tools/imaging/Image.h"

// The picture at another size: each target pixel averages the source area
// it covers (sharp when shrinking), or blends its four nearest source pixels
// when enlarging.
TImage Resample(const TImage& image, int width, int height);

// Scaled to fit a box of width x height, keeping its shape, and centred on a
// transparent canvas of the box's size. Never enlarged unless allowed.
TImage FitInto(const TImage& image, int width, int height, bool enlarge);
