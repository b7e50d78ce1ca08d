// Loads the input as an ".mvec" font, then walks every glyph's outline
// command by command (an over-read shows under the address sanitizer) and
// reads every metric, which must be finite.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/graphics/Outline.h"
#include "core/graphics/VecFont.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TVecFont font;
    font.Load(std::vector<uint8_t>(data, data + size));
    Check(std::isfinite(font.GetAscent()) && std::isfinite(font.GetDescent()));
    Check(std::isfinite(font.GetMargin(true)) && std::isfinite(font.GetMargin(false)));
    for (int i = 0; i < font.GetGlyphCount(); ++i) {
        const uint8_t* command = font.GetOutline(i);
        Check(command != nullptr);
        while (*command != kOutlineEnd) {
            const int commandSize = OutlineCommandSize(*command);
            Check(commandSize > 0);
            command += commandSize;
        }
        const float fitScale = font.GetFitScale(i);
        Check(fitScale > 0 && fitScale <= 1);
        Check(std::isfinite(font.GetAdvance(i) + font.GetMinX(i) + font.GetMaxX(i)));
    }
    for (uint32_t code : {0u, 32u, 87u, 0xffffffffu})
        font.FindGlyph(code);
    return 0;
}
