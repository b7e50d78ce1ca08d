#pragma once
// Filling and copying rectangles of surface memory: the work behind Blt,
// BltFast, colour fills, the GDI copies and the presenter. Rectangles are
// checked by the callers; these only touch pixels inside both buffers.

#include "host/graphics/api/DxTypes.h"
#include "host/graphics/pixels/PixelBuffer.h"

// True when the rectangle is not empty and lies inside width x height.
bool RectInside(const RECT& rect, int width, int height);
bool RectEmpty(const RECT& rect);
RECT IntersectRects(const RECT& a, const RECT& b);
// The smallest rectangle holding both (an empty one adds nothing).
RECT UniteRects(const RECT& a, const RECT& b);
RECT WholeRect(const TPixelBuffer& buffer);

// Sets every pixel of the rectangle (inside the buffer) to the raw value.
void FillPixels(TPixelBuffer& target, const RECT& rect, uint32_t raw);

// Copies the source rectangle onto the destination rectangle, stretched
// with point sampling (each destination pixel takes the source pixel under
// its centre) and converted between layouts. Only the part of the
// destination inside 'clip' is written; 'clip' must lie inside the target
// and the source rectangle inside the source. The two may be one buffer,
// overlapping. Depth layouts copy only to the same layout.
void CopyPixels(TPixelBuffer& target, const RECT& destRect, const RECT& clip, const TPixelBuffer& source,
                const RECT& sourceRect);
