/*
 * Paints pictures into PNG files held in memory and loads scenarios over them on the software
 * renderer, undoing both after each test.
 */
#include "tests/game/scenario/support/SoftSceneFixture.h"

#include "core/files/MemoryFile.h"
#include "core/script/LuaTable.h"
#include "core/settings/Config.h"
#include "core/windows/WindowStyle.h"
#include "tests/core/support/ImageWriters.h"

void SoftSceneFixture::SetUp()
{
    SoftRenderFixture::SetUp();
    StartRenderer(kWidth, kHeight);
}

void SoftSceneFixture::TearDown()
{
    // The names are registered again without data while the bytes still exist, and the scenario
    // goes before the base class takes down what it was drawn with.
    for (const std::string& name : mFileNames)
        RegisterMemoryFile(name.c_str(), nullptr, 0);
    mScenario.reset();
    ClearConfig();
    SoftRenderFixture::TearDown();
}

void SoftSceneFixture::AddPicture(const std::string& name, int width, int height, TPixelAt pixel, uint32_t colour)
{
    // A list does not move its strings as it grows, so the pointer registered below stays valid
    // when more pictures are added.
    const std::string& kept =
        mFileBytes.emplace_back(WriteArgbPng(uint32_t(width), uint32_t(height), [&](uint32_t x, uint32_t y) {
            return pixel(int(x), int(y), width, height, colour);
        }));
    RegisterMemoryFile(name.c_str(), kept.data(), kept.size());
    mFileNames.push_back(name);
}

CGameScenario& SoftSceneFixture::LoadScene(const std::string& table)
{
    mScript.DoLuaString(table.c_str());
    std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(mScript.GetState()));
    std::unique_ptr<TLuaTable> scene(globals->GetTable("scene"));
    mScenario = std::make_unique<CGameScenario>();
    if (scene)
        mScenario->Load(TWindowStyle(scene.get()));
    return *mScenario;
}
