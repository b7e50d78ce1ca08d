#pragma once

#include "tools/imaging/Image.h"

// The picture as an ink drawing in one colour: its shape in a wash of the
// ink (at bodyOpacity), its outline and the edges between its parts (where
// its own colour changes sharply) in full ink. A round clock and a globe
// share an outline; their faces, hands and meridians tell them apart.
TImage InkDrawing(const TImage& image, const float (&colour)[3], float bodyOpacity);
