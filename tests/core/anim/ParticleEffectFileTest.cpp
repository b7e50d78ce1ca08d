#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/anim/LuaParticleSystem.h"
#include "core/files/VirtualFiles.h"
#include "core/files/ScriptFileSource.h"
#include "tests/core/support/FileTestHost.h"

namespace {

std::vector<std::string> sTexturesAsked;

TTexturePtr RecordingTextureSource(const TString& name)
{
    sTexturesAsked.push_back(name.CStr());
    if (TString(name) != "fx/spark.png")
        return nullptr;
    auto texture = std::make_shared<TTexture>();
    texture->SetSize(8, 8);
    return texture;
}

class ParticleEffectFile : public FileLayerTest {
protected:
    ParticleEffectFile()
    {
        InstallScriptFileSource();
        TLuaParticleSystem::SetTextureSource(RecordingTextureSource);
        sTexturesAsked.clear();
    }

    ~ParticleEffectFile() override
    {
        TLuaParticleSystem::SetTextureSource(nullptr);
        RemoveScriptFileSource();
    }
};

TEST_F(ParticleEffectFile, AnEffectLoadsFromItsFileAndFindsItsTextureBesideIt)
{
    WriteBytes(Work("assets/fx/sparks.lua"), "SetTexture('spark.png')\n"
                                      "SetNumParticles(8)\n"
                                      "pColor:Init(Color(1, 0, 0, 1))\n"
                                      "function Update(s) CreateParticles(2) end\n");
    InitFileSystem(false, false);
    TLuaParticleSystem system;
    ASSERT_TRUE(system.LoadScript("fx/sparks.lua"));
    EXPECT_EQ(sTexturesAsked, (std::vector<std::string>{"spark.png", "fx/spark.png"}));
    system.Update(16);
    EXPECT_EQ(system.GetParticleCount(), 2);
    EXPECT_EQ(system.GetCollection().live.front()[5], 1.0f);
}

TEST_F(ParticleEffectFile, MissingOrBrokenFilesAreNotLoaded)
{
    WriteBytes(Work("assets/fx/broken.lua"), "function Update(\n");
    WriteBytes(Work("assets/fx/failing.lua"), "SetNumParticles(4)\nerror('stop')\nSetNumParticles(8)\n");
    InitFileSystem(false, false);
    TLuaParticleSystem system;
    EXPECT_FALSE(system.LoadScript("fx/missing.lua"));
    EXPECT_FALSE(system.LoadScript("fx/broken.lua"));
    // A script that fails while it runs is loaded all the same.
    EXPECT_TRUE(system.LoadScript("fx/failing.lua"));
    EXPECT_EQ(system.GetCollection().GetCapacity(), 4);
}

} // namespace
