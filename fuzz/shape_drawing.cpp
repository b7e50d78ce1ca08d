// Draws the input as a shape stream with the vector drawer, in a drawing
// state taken from its first bytes (scales, rotation, strokes, slant, quarter
// phases), then draws it again from the glyph cache. An over-read or a write
// outside the coverage rows shows under the address sanitizer.
#include <cmath>
#include <vector>

#include "core/graphics/Outline.h"
#include "core/graphics/QzMiniVecDraw.h"

namespace {

constexpr size_t kStateBytes = 8;

// A signed byte as a value from -8 to 8 in steps of 1/16.
float Value(uint8_t byte) { return float(int8_t(byte)) / 16; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kStateBytes)
        return 0;
    // Streams reach the drawer whole, ended by their end command, as a font
    // hands over only outlines that measure so; the copy ends right there.
    const size_t length = MeasureOutline(data + kStateBytes, size - kStateBytes);
    if (length == 0)
        return 0;
    const std::vector<uint8_t> stream(data + kStateBytes, data + kStateBytes + length);

    TQzMiniVecDraw drawer;
    drawer.SetColor(TQzMiniVecDraw::kFillStyle, TVec4(1, 1, 1, 1), 1.0f);
    drawer.SetScale(Value(data[0]) * 64, Value(data[1]) * 64);
    const float angle = Value(data[2]);
    drawer.SetRotation(std::cos(angle), std::sin(angle));
    drawer.SetStrokeWidths(Value(data[3]) * 4, Value(data[4]) * 4);
    drawer.SetOblique(data[5] & 1);
    for (int pass = 0; pass < 2; ++pass) {
        drawer.BeginShape(Value(data[6]) * 100, Value(data[7]) * 100, nullptr);
        drawer.DrawShape(stream.data(), int8_t(data[6]), int8_t(data[7]));
    }
    drawer.EndDrawing();
    return 0;
}
