/*
 * Runs Lua scripts whose files are found through the game's file layer rather than by plain paths.
 * InstallScriptFileSource redirects luaL_loadfile, and with it dofile, loadfile and require, to
 * names in the asset tree, in packs and under user:. Each test writes its scripts first, calls
 * InitFileSystem so that they can be found, and then loads them in the fixture's Lua state.
 * Results come back through global variables, return values or the error message on the stack.
 */
#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/files/ScriptFileSource.h"
#include "core/files/VirtualFiles.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "lua/lualib.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/PackWriter.h"

namespace {

class ScriptFileSourceTest : public FileLayerTest {
protected:
    // Opening the base library leaves values on the stack; clearing them lets tests count on an
    // empty one.
    ScriptFileSourceTest()
    {
        L = lua_open();
        luaopen_base(L);
        lua_settop(L, 0);
        InstallScriptFileSource();
    }

    ~ScriptFileSourceTest() override
    {
        // The file source is not tied to this Lua state, so it is removed here and does not stay
        // in force for later tests.
        RemoveScriptFileSource();
        lua_close(L);
    }

    // Loads and runs the file; "" on success, else the error message.
    std::string Run(const char* name)
    {
        int status = luaL_loadfile(L, name);
        if (status == 0)
            status = lua_pcall(L, 0, 0, 0);
        // The text belongs to Lua and may be collected once it is off the stack, so it is copied
        // before the stack is cleared. The same holds for Global below.
        std::string message = status == 0 ? "" : lua_tostring(L, -1);
        lua_settop(L, 0);
        return message;
    }

    std::string Global(const char* name)
    {
        lua_pushstring(L, name);
        lua_gettable(L, LUA_GLOBALSINDEX);
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<not a string>";
        lua_pop(L, 1);
        return value;
    }

    // The binary chunk of a function returning s.
    std::string DumpReturning(const std::string& s)
    {
        // The string is pasted into Lua source, so escapes in it are resolved by Lua, and a bare
        // quote or line break would end the literal.
        const std::string source = "return \"" + s + "\"";
        EXPECT_EQ(luaL_loadbuffer(L, source.data(), source.size(), "dumped"), 0);
        std::string chunk;
        // Lua may hand over the chunk in several pieces, hence the append; returning 0 tells it to
        // go on.
        lua_dump(
            L,
            [](lua_State*, const void* p, size_t n, void* out) {
                static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
                return 0;
            },
            &chunk);
        lua_settop(L, 0);
        return chunk;
    }

    lua_State* L = nullptr;
};

TEST_F(ScriptFileSourceTest, ScriptsComeFromTheAssetTreePacksAndTheUserFolder)
{
    // Every script adds its word to the same global, so the final string proves both that each
    // source was found and the order they ran in. The folder is written as "Scripts" here and
    // "scripts" elsewhere to show that case does not matter.
    WriteBytes(Work("assets/Scripts/Main.lua"), "order = 'tree'\n"
                                                "dofile('scripts/packed.lua')\n"
                                                "assert(loadfile('user:saved.lua'))()\n"
                                                "require 'scripts/needed'\n");
    WriteBytes(Work("assets/scripts/needed.lua"), "order = order .. ',required'\n");
    WriteBytes(Work("assets/data.qzp"), BuildPack({{"scripts/packed.lua", "order = order .. ',pack'\n"}}));
    WriteBytes(UserFolder() + "/saved.lua", "order = order .. ',user'\n");
    InitFileSystem(false, false);

    EXPECT_EQ(Run("scripts/MAIN.lua"), "");
    EXPECT_EQ(Global("order"), "tree,pack,user,required");
}

TEST_F(ScriptFileSourceTest, TextAndBinaryChunksReadTheSameFromDiskAndPacks)
{
    // Text mode must turn CR LF into LF (a long string keeps what it reads);
    // a binary chunk must be read back byte for byte.
    const std::string crlf = "s = [[one\r\ntwo]]\r\nt = 'after'\r\n";
    // The doubled backslashes reach Lua as \r\n escapes, so the compiled constant holds a real CR
    // and LF. Reading the chunk in text mode would drop the CR and spoil it.
    const std::string chunk = DumpReturning("x\\r\\ny");
    WriteBytes(Work("assets/disk/crlf.lua"), crlf);
    WriteBytes(Work("assets/disk/chunk.luac"), chunk);
    WriteBytes(Work("assets/p.qzp"), BuildPack({{"pack/crlf.lua", crlf}, {"pack/chunk.luac", chunk}}));
    InitFileSystem(false, false);

    for (const std::string folder : {"disk", "pack"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(Run((folder + "/crlf.lua").c_str()), "");
        EXPECT_EQ(Global("s"), "one\ntwo");
        EXPECT_EQ(Global("t"), "after");

        ASSERT_EQ(luaL_loadfile(L, (folder + "/chunk.luac").c_str()), 0) << lua_tostring(L, -1);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
        // Built with the explicit length, so the whole string is compared even if it held a NUL.
        EXPECT_EQ(std::string(lua_tostring(L, -1), lua_strlen(L, -1)), "x\r\ny");
        lua_settop(L, 0);
    }
}

TEST_F(ScriptFileSourceTest, AFileThatCannotBeReadNamesTheReason)
{
    WriteBytes(Work("assets/scripts/locked.lua"), "x = 1");
    // Writing this file makes "user:folder" an existing folder, which the EISDIR case below tries
    // to load.
    WriteBytes(UserFolder() + "/folder/inside.lua", "x = 1");
    InitFileSystem(false, false);

    struct Case {
        const char* name;
        int reason;
        bool failOpen;  // the system refuses the open
    };
    const Case cases[] = {
        {"scripts/missing.lua", ENOENT, false},
        {"user:missing.lua", ENOENT, false},
        {"user:folder", EISDIR, false},
        {"scripts/locked.lua", EACCES, true},
    };
    for (const Case& c : cases) {
        // locked.lua does exist; the planted fault makes the next open fail with the case's
        // reason.
        if (c.failOpen)
            host.Files().FailCall(EFileOp::Open, 1, c.reason);
        errno = EEXIST;  // a stale reason must not be reported
        EXPECT_EQ(luaL_loadfile(L, c.name), LUA_ERRFILE) << c.name;
        // A failed load leaves exactly one value, the message, on the stack.
        ASSERT_EQ(lua_gettop(L), 1);
        EXPECT_EQ(std::string(lua_tostring(L, 1)),
                  std::string("cannot read ") + c.name + ": " + std::strerror(c.reason));
        lua_settop(L, 0);
        host.Files().ClearFaults();
    }
}

}  // namespace
