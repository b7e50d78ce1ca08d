#pragma once

#include <string>

#include "tools/common/SourceLine.h"
#include "tools/imaging/Image.h"

// "frames OUT.xml INPUT KIND COUNT [options]": an animation description in
// the framework's XML form, with its sheet beside it (OUT.png). KIND is
//   slide  dx= dy=       moves by (dx, dy) over the frames
//   scale  from= to=     grows (or shrinks) about the centre
//   fade   from= to=     changes the alpha
//   shine  width= colour= strength=   a light band sweeps across
// and delay= sets the time each frame shows (the default script otherwise).
bool WriteFrameSequence(const TSourceLine& rule, const TImage& image, const std::string& xmlPath);
