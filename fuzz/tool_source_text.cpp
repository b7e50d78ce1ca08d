// Splits the input as a content tool's text source (scene, rules, recipe),
// and runs it as a sound recipe.
#include <cstdio>

#include "tools/common/SourceLine.h"
#include "tools/soundmaker/SoundRecipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = std::freopen("/dev/null", "w", stderr) != nullptr;
    (void)quiet;
    std::vector<TSourceLine> lines;
    SoundRecipe recipe;
    if (ParseSourceText("fuzz", std::string(reinterpret_cast<const char*>(data), size), lines) && recipe.Parse(lines))
        recipe.Synthesise();
    return 0;
}
