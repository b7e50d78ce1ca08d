/*
 * Registers the animation and Ogg loaders, makes the fixture's fake sound manager the global one,
 * and turns a test's script text into a loaded scenario.
 */
#include "tests/game/scenario/support/ScenarioFixture.h"

#include "core/anim/AnimatedTexture.h"
#include "core/script/LuaTable.h"
#include "core/sound/OggDataSource.h"
#include "core/windows/WindowStyle.h"
#include "tests/core/support/OggWriter.h"

ScenarioFixture::ScenarioFixture()
{
    TAnimatedTexture::RegisterAssetKind();
    RegisterOggDataSourceBuilder();
    ISoundManager::SetInstance(&sounds);
    sounds.Init();
}

// This runs before the members are destroyed, so the global instance never points at a dead sound
// manager.
ScenarioFixture::~ScenarioFixture() { ISoundManager::SetInstance(nullptr); }

std::unique_ptr<CGameScenario> ScenarioFixture::LoadScene(const std::string& table)
{
    script.DoLuaString(table.c_str());
    std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(script.GetState()));
    std::unique_ptr<TLuaTable> scene(globals->GetTable("scene"));
    auto scenario = std::make_unique<CGameScenario>();
    // Text that defines no "scene" table gives a scenario on which Load was never called, not a
    // null pointer.
    if (scene)
        scenario->Load(TWindowStyle(scene.get()));
    return scenario;
}

TTexturePtr ScenarioFixture::AddPicture(const std::string& name, int32_t width, int32_t height)
{
    return textures.Add(name, width, height);
}

void ScenarioFixture::AddSound(const std::string& name)
{
    TTone tone;
    tone.seconds = 0.1;
    AddFile(name, EncodeTone(tone));
}
