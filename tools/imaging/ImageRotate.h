#pragma once

#include "tools/imaging/Image.h"

// Turned clockwise by degrees about its centre onto a canvas just large
// enough to hold it, sampled bilinearly; the turned picture's centre is the
// canvas's centre.
TImage Rotate(const TImage& image, double degrees);
