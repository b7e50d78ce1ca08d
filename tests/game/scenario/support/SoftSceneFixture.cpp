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
    for (const std::string& name : mFileNames)
        RegisterMemoryFile(name.c_str(), nullptr, 0);
    mScenario.reset();
    ClearConfig();
    SoftRenderFixture::TearDown();
}

void SoftSceneFixture::AddPicture(const std::string& name, int width, int height, TPixelAt pixel, uint32_t colour)
{
    TPngSpec spec;
    spec.width = uint32_t(width);
    spec.height = uint32_t(height);
    spec.colorType = PNG_COLOR_TYPE_RGBA;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = pixel(x, y, width, height, colour);
            for (int shift : {16, 8, 0, 24})
                spec.rows.push_back(uint8_t(argb >> shift));
        }
    }
    const std::string& kept = mFileBytes.emplace_back(WritePng(spec));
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
