#pragma once
// Finds where the device puts pixel centres for 2D drawing: a 16 x 16
// texture with black corner texels is drawn unscaled at ten trial offsets
// (-0.5 to 0.4) into a render target, and the first offset whose corners
// land on whole pixels is kept; -0.5 when none does. The display's rectangle
// of the screen is black afterwards.

class TPlatformData;

// False when the render target could not begin (the offset is left as it
// was and the probe may run again).
bool RunPixelOffsetProbe(TPlatformData& display);
