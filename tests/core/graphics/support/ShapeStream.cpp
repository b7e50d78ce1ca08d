/*
 * Appends outline opcodes and their operands to one byte vector. The calls chain, and End closes
 * the stream and returns a copy of the bytes.
 */
#include "tests/core/graphics/support/ShapeStream.h"

#include <cmath>

#include "core/graphics/Outline.h"

ShapeStream& ShapeStream::FillStyle(uint8_t style)
{
    mBytes.push_back(kOutlineFirstStyle);
    mBytes.push_back(style);
    return *this;
}

ShapeStream& ShapeStream::MoveTo(float x, float y)
{
    mBytes.push_back(kOutlineMoveTo);
    Put(x);
    Put(y);
    return *this;
}

ShapeStream& ShapeStream::LineTo(float x, float y)
{
    mBytes.push_back(kOutlineLineTo);
    Put(x);
    Put(y);
    return *this;
}

ShapeStream& ShapeStream::CurveTo(float cx, float cy, float x, float y)
{
    mBytes.push_back(kOutlineCurveTo);
    Put(cx);
    Put(cy);
    Put(x);
    Put(y);
    return *this;
}

ShapeStream& ShapeStream::Box(float x0, float y0, float x1, float y1)
{
    // The fourth line returns to the start point, which closes the outline.
    return MoveTo(x0, y0).LineTo(x1, y0).LineTo(x1, y1).LineTo(x0, y1).LineTo(x0, y0);
}

std::vector<uint8_t> ShapeStream::End()
{
    mBytes.push_back(kOutlineEnd);
    return mBytes;
}

void ShapeStream::Put(float value)
{
    // Fixed point with 128 steps to a unit, low byte first: 1.5 becomes 192, stored as C0 00.
    // Values must stay within int16_t, so below 256 units.
    const auto units = int16_t(std::lround(value * 128));
    mBytes.push_back(uint8_t(units & 0xFF));
    mBytes.push_back(uint8_t((units >> 8) & 0xFF));
}
