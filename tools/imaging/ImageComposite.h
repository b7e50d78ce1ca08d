#pragma once

#include "tools/imaging/Image.h"

// Lays the picture over the canvas with its top-left corner at (x, y),
// faded by opacity; parts outside the canvas are cut off.
void DrawOver(TImage& canvas, const TImage& picture, int x, int y, float opacity);

// The picture's shape in one colour (its alpha kept, times opacity).
TImage Silhouette(const TImage& image, const float (&colour)[3], float opacity);

// Multiplies the colours by a light colour at the given strength
// (0 leaves the picture, 1 multiplies fully): a shared scene light.
void ApplyLight(TImage& image, const float (&colour)[3], float strength);

// Recolours toward the colour at the given strength: each pixel keeps its
// brightness but takes the colour's hue (a sepia print, brass, wicker).
void ApplyTint(TImage& image, const float (&colour)[3], float strength);

// A copy on a canvas grown by margin on every side.
TImage Pad(const TImage& image, int margin);

// Mirrored left to right.
TImage MirrorX(const TImage& image);
