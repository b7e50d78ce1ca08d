// Reads the input as a screen's script for the scene table the build reads,
// then derives the rules of its item pictures.
#include <cstdio>

#include "tools/scenepictures/ScenePictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = std::freopen("/dev/null", "w", stderr) != nullptr;
    (void)quiet;
    TSceneTable table;
    if (ReadSceneTable("fuzz", std::string(reinterpret_cast<const char*>(data), size), "room", table))
        ItemPictureRules(table, TSpriteOrigins());
    return 0;
}
