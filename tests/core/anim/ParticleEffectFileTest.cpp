/*
 * Loads particle effects from script files on disk and checks where scripts and textures are
 * looked for, what is reused and what is logged. LoadScript accepts either a file name or script
 * text. A relative texture name is resolved from the folder of the script file that was found. A
 * missing file or a syntax error makes loading fail, while an error during the run leaves the
 * effect loaded as far as it got.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/anim/2dParticleRenderer.h"
#include "core/anim/LuaParticleSystem.h"
#include "core/base/Log.h"
#include "core/files/ScriptFileSource.h"
#include "core/files/VirtualFiles.h"
#include "core/script/ScriptCode.h"
#include "host/system/TempFolder.h"
#include "tests/core/anim/support/LoadedTextures.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/support/FileContents.h"

namespace {

// Sends the log to a temporary folder, so Log() sees what the current test wrote. The destructor
// body resets the log folder before the member holding that folder is destroyed.
class ParticleEffectFile : public FileLayerTest {
protected:
    ParticleEffectFile()
    {
        InstallScriptFileSource();
        SetLogFolder(mLogFolder.Path().c_str());
    }

    ~ParticleEffectFile() override
    {
        SetLogFolder(nullptr);
        RemoveScriptFileSource();
    }

    std::string Log() const { return FileContents(mLogFolder.Path() + "/logfile.txt"); }

    static TVec2 QuadSize(TLuaParticleSystem& system)
    {
        // The cast is unchecked, so this helper is only for systems whose renderer is a
        // T2dParticleRenderer, as it is for those created here without a renderer argument.
        return static_cast<T2dParticleRenderer&>(system.GetRenderer()).GetSize();
    }

    TLoadedTextures textures;

private:
    TTempFolder mLogFolder;
};

TEST_F(ParticleEffectFile, AnEffectLoadsFromItsFileAndFindsItsTextureBesideIt)
{
    WriteBytes(Work("assets/fx/sparks.lua"), "SetTexture('spark.png')\n"
                                             "SetNumParticles(8)\n"
                                             "pColor:Init(Color(1, 0, 0, 1))\n"
                                             "function Update(s) CreateParticles(2) end\n");
    // The script says only spark.png, yet the texture is registered under fx/, so the size 8 x 4
    // can come only from a lookup beside the script.
    textures.Add("fx/spark.png", 8, 4);
    InitFileSystem(false, false);
    TLuaParticleSystem system;
    ASSERT_TRUE(system.LoadScript("fx/sparks.lua"));
    EXPECT_EQ(QuadSize(system).x, 8);
    EXPECT_EQ(QuadSize(system).y, 4);
    system.Update(16);
    EXPECT_EQ(system.GetParticleCount(), 2);
    EXPECT_EQ(system.GetCollection().live.front()[5], 1.0f);

    // A second system of the effect runs the code compiled for the first.
    TLuaParticleSystem again;
    ASSERT_TRUE(again.LoadScript("fx/sparks.lua"));
    // Two systems without code would also compare equal, so the pointer must be set before the
    // comparison means anything.
    ASSERT_TRUE(system.GetScriptCode());
    EXPECT_EQ(again.GetScriptCode(), system.GetScriptCode());

    // A texture found nowhere leaves the quad as it was, with a line.
    ASSERT_TRUE(system.LoadScript("SetTexture('none.png')"));
    // The 8 is left from the first script, so neither loading new script text nor the failed
    // lookup resets the size.
    EXPECT_EQ(QuadSize(system).x, 8);
    EXPECT_NE(Log().find("TLuaParticleSystem::SetTexture: no texture none.png"), std::string::npos) << Log();
}

TEST_F(ParticleEffectFile, EffectFilesAreLookedForAlongTheEffectsPath)
{
    WriteBytes(Work("assets/fx/embers.lua"), "SetTexture('ember.png')\n");
    // Here the texture carries the assets/fx/ prefix, because the bare script name is resolved to
    // that path and the texture name follows it.
    textures.Add("assets/fx/ember.png", 6, 6);
    InitFileSystem(false, false);
    TLuaParticleSystem system;
    ASSERT_TRUE(system.LoadScript("embers.lua"));
    // The compiled code is shared under the path that was found, not under the bare name that was
    // asked for.
    EXPECT_EQ(system.GetScriptCode(), TScriptCode::Get("assets/fx/embers.lua", ""));
    // The texture is looked for beside the file found.
    EXPECT_EQ(QuadSize(system).x, 6);
    // A bare name found nowhere along the path is no effect.
    EXPECT_FALSE(system.LoadScript("nowhere.lua"));
    EXPECT_NE(Log().find("TLuaParticleSystem::LoadScript: no script file nowhere.lua"), std::string::npos) << Log();
}

TEST_F(ParticleEffectFile, MissingOrBrokenFilesAreNotLoaded)
{
    WriteBytes(Work("assets/fx/broken.lua"), "function Update(\n");
    // The calls on either side of the error show how far the script ran: a capacity of 4 means
    // that the first took effect and the last was never reached.
    WriteBytes(Work("assets/fx/failing.lua"), "SetNumParticles(4)\nerror('stop')\nSetNumParticles(8)\n");
    InitFileSystem(false, false);
    TLuaParticleSystem system;
    EXPECT_FALSE(system.LoadScript("fx/missing.lua"));
    EXPECT_NE(Log().find("TLuaParticleSystem::LoadScript: no script file fx/missing.lua"), std::string::npos);
    EXPECT_FALSE(system.LoadScript("fx/broken.lua"));
    EXPECT_NE(Log().find("broken.lua:2:"), std::string::npos) << Log();
    // A script that fails while it runs is loaded all the same; the error
    // names the file and line.
    EXPECT_TRUE(system.LoadScript("fx/failing.lua"));
    EXPECT_EQ(system.GetCollection().GetCapacity(), 4);
    EXPECT_NE(Log().find("Lua error: fx/failing.lua:2: stop"), std::string::npos) << Log();
    // A compiled Lua chunk begins with these bytes. Finding them would mean that an error message
    // had quoted the compiled code as if it were source text.
    EXPECT_EQ(Log().find("\x1bLua"), std::string::npos) << "compiled bytes in the log";
}

TEST_F(ParticleEffectFile, ErrorsInTheRenderersMemberScriptNameIt)
{
    // An assignment without a right-hand side cannot be parsed, so the error arises while the
    // system is being constructed. The renderer is declared before the system that receives its
    // address and therefore outlives it.
    struct TBrokenMembers : T2dParticleRenderer {
        TString GetMemberScript() const override { return "pBroken = "; }
    } renderer;
    TLuaParticleSystem system(&renderer);
    // Lua writes the name of a chunk that is not a file as [string "name"], which is the form
    // searched for first.
    const std::string name = "TLuaParticleSystem ParticleRenderer init string";
    EXPECT_NE(Log().find("[string \"" + name + "\"]:1:"), std::string::npos) << Log();
    EXPECT_NE(Log().find("when parsing " + name), std::string::npos) << Log();
}

}  // namespace
