#pragma once

#include <cstdint>
#include <vector>

// Builds shape streams in the outline byte code; coordinates in shape units.
class ShapeStream {
public:
    ShapeStream& FillStyle(uint8_t style);
    ShapeStream& MoveTo(float x, float y);
    ShapeStream& LineTo(float x, float y);
    ShapeStream& CurveTo(float cx, float cy, float x, float y);
    // A closed rectangle from the point (x0, y0) to (x1, y1).
    ShapeStream& Box(float x0, float y0, float x1, float y1);
    std::vector<uint8_t> End();

private:
    void Put(float value);

    std::vector<uint8_t> mBytes;
};
