#pragma once

#include "tools/imaging/Image.h"

// A soft blur of about the given radius in pixels (three box passes each
// way, close to a Gaussian); the canvas keeps its size, so pad first for a
// halo that must not be cut.
TImage Blur(const TImage& image, float radius);
