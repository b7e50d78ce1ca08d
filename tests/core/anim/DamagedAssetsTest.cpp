// A damaged file of each kind of asset a screen asks for again each time it
// is shown (pictures, sounds, scripts, particle scripts, animations, meshes,
// and the asset maps that load them, or miss a file): every load fails, and
// the log tells each file once a run however often it is asked for.

#include <functional>
#include <string>
#include <vector>

#include "core/anim/AnimatedTexture.h"
#include "core/anim/LuaParticleSystem.h"
#include "core/graphics/Model.h"
#include "core/runtime/AssetMap.h"
#include "core/script/Script.h"
#include "core/sound/Sound.h"
#include "tests/support/TextureFixture.h"

namespace {

class DamagedAssets : public TextureFixture {};

size_t Count(const std::string& text, const std::string& part)
{
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

TEST_F(DamagedAssets, EachFileIsLoggedOnceARun)
{
    AddFile("broken.png", "\x89PNG\r\n\x1a\n" + std::string(40, '\x7f'));
    AddFile("broken.ogg", "This is no sound at all, only words.");
    AddFile("broken.lua", "function broken(");
    AddFile("broken.fx.lua", "SetNumParticles(");
    AddFile("broken.xml", "<animation/>");
    AddFile("broken.mesh", std::string("TRIS\x05\0\x01\0", 8));
    TModel::RegisterAssetKind();
    TScript script;
    TLuaParticleSystem particles;
    const struct {
        const char* kind;
        std::function<bool()> load;  // true when it gave the asset
        std::vector<std::string> lines;
    } cases[] = {
        {"picture",
         [] { return TTexture::Get("broken.png") != nullptr; },
         {"TTexture::Get: No valid picture file found: broken.png\n"}},
        {"sound",
         [] { return TSound::Get("broken.ogg", true, 0) != nullptr; },
         {"OGG file broken.ogg could not be opened\n", "TSound::Get: No valid sound file found: broken.ogg\n"}},
        {"script", [&script] { return script.RunScript("broken.lua"); }, {"Lua error: broken.lua:1:"}},
        {"particle script",
         [&particles] {
             const bool absent = particles.LoadScript("absent.fx.lua");
             return particles.LoadScript("broken.fx.lua") || absent;
         },
         {"TLuaParticleSystem::LoadScript: broken.fx.lua:1:",
          "TLuaParticleSystem::LoadScript: no script file absent.fx.lua\n"}},
        {"animation",
         [] { return TAnimatedTexture::Create("broken.xml", "", "") != nullptr; },
         {"Animation broken.xml does not contain a sequence node\n"}},
        {"mesh", [] { return TModel::Get("broken.mesh") != nullptr; }, {"TModel::Init: Failed to load broken.mesh\n"}},
        {"asset map",
         [] {
             TAssetMap map;
             map.AddAsset("broken.mesh");
             map.AddAsset("absent");
             return map.HasAsset("broken.mesh");
         },
         {"TAssetMap::AddAsset: Error loading broken.mesh\n", "TAssetMap::AddAsset: Failed to find asset absent "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const size_t before = Log().size();
        for (int shown = 0; shown < 3; ++shown)
            EXPECT_FALSE(c.load());
        const std::string logged = Log().substr(before);
        for (const std::string& line : c.lines)
            EXPECT_EQ(Count(logged, line), 1u) << line << "in:\n" << logged;
    }
}

}  // namespace
