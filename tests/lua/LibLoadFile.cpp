// Loading script files: text and binary modes, missing files, the file
// source the framework installs.
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "lua/lfilesource.h"
#include "tests/lua/support/LibState.h"

namespace {

// Loads scripts through luaL_loadfile and checks the results, the error messages and the way the
// replaceable file source is used. The fixture gives each test a temporary directory for real
// files, while other tests install a MemorySource that serves strings and logs every open. In both
// cases load() leaves the chunk's one result or the error message on top of the stack. The log
// shows which names were tried and in which mode, which makes the switch from text to binary
// visible.
class LoadFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test name keeps the tests of one run in separate directories. current_test_info() is
        // null outside a running test, so the path is built here and not in a static initializer.
        dir_ = std::filesystem::temp_directory_path() /
               ("twlua_load_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        // Sources are installed by pointer and live in the test body, which has ended by now, so
        // the library must let go of them here.
        luaL_setfilesource(nullptr);
        std::filesystem::remove_all(dir_);
    }

    std::string write(const std::string& name, const std::string& bytes)
    {
        std::string path = (dir_ / name).string();
        // Binary mode keeps CR and LF exactly as given on every platform. The temporary stream
        // closes at the end of the statement, so the file is complete before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Loads the file and calls the chunk for one result.
    int load(const std::string& path)
    {
        lua_settop(L, 0);
        int status = luaL_loadfile(L, path.c_str());
        // A failed load has already pushed its message, so the call is skipped and both kinds of
        // failure end with the message on top.
        if (status == 0)
            status = lua_pcall(L, 0, 1, 0);
        return status;
    }

    LibState state_;
    lua_State* L = state_.get();
    std::filesystem::path dir_;
};

TEST_F(LoadFileTest, TextModeReadsCrLfAsLf)
{
    // In text mode the backslash is followed directly by LF and stands for a newline inside the
    // quoted string. If the CR stayed, the backslash would apply to it and the bare LF would break
    // the string.
    std::string path = write("crlf.lua", "local s = \"a\\\r\nb\"\r\nreturn s .. '|' .. [[x\r\ny]]\r\n");
    ASSERT_EQ(load(path), 0) << lua_tostring(L, -1);
    EXPECT_STREQ(lua_tostring(L, -1), "a\nb|x\ny");
}

TEST_F(LoadFileTest, DefaultSourceDropsOnlyTheCrOfCrLf)
{
    std::string path = write("mixed.txt", "a\r\nb\r\r\nc\rd\r");
    // Small steps split the CR LF pairs over two reads: with step 2 the first read takes "a\r" and
    // the LF comes with the next. The source must therefore hold a CR back until it knows the
    // following byte, and still deliver the CR that ends the file.
    for (size_t step : {size_t(1), size_t(2), size_t(3), size_t(512)}) {
        for (bool text : {true, false}) {
            std::unique_ptr<luaL_File> f = luaL_getfilesource().open(path.c_str(), text);
            ASSERT_TRUE(f);
            std::string got;
            char buf[512];
            // Zero ends the loop, so a read that drops a CR must go on to the next byte instead of
            // returning nothing.
            while (size_t n = f->read(buf, step))
                got.append(buf, n);
            EXPECT_FALSE(f->failed());
            EXPECT_EQ(got, text ? "a\nb\r\nc\rd\r" : "a\r\nb\r\r\nc\rd\r") << step << text;
        }
    }
    // Cleared first, so that ENOENT below can only come from this open.
    errno = 0;
    EXPECT_FALSE(luaL_getfilesource().open((dir_ / "none").string().c_str(), true));
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(LoadFileTest, ErrorsNameTheFile)
{
    std::string path = write("bad.lua", "\n\nreturn = 1\n");
    EXPECT_EQ(load(path), LUA_ERRSYNTAX);
    std::string msg = lua_tostring(L, -1);
    EXPECT_NE(msg.find("bad.lua:3:"), std::string::npos) << msg;
}

TEST_F(LoadFileTest, MissingFileIsAFileError)
{
    std::string path = (dir_ / "missing.lua").string();
    // The path is inside a directory that exists but holds no such file, so the reason in the
    // message is the system's text for ENOENT.
    EXPECT_EQ(luaL_loadfile(L, path.c_str()), LUA_ERRFILE);
    EXPECT_EQ(std::string(lua_tostring(L, -1)), "cannot read " + path + ": No such file or directory");
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LoadFileTest, NoNameIsAFileErrorWithoutOpening)
{
    // Stock Lua reads standard input when the name is null; here that is an error.
    EXPECT_EQ(luaL_loadfile(L, nullptr), LUA_ERRFILE);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("cannot read"), std::string::npos);
}

TEST_F(LoadFileTest, BinaryChunkIsReadInBinaryMode)
{
    // The chunk holds a string constant with a CR LF pair; text mode would
    // break it.
    const char src[] = "return \"a\\r\\nb\", L\"w\"";
    ASSERT_EQ(luaL_loadbuffer(L, src, sizeof(src) - 1, "=src"), 0);
    std::string chunk;
    lua_dump(
        L,
        [](lua_State*, const void* p, size_t n, void* ud) {
            static_cast<std::string*>(ud)->append(static_cast<const char*>(p), n);
            return 1;
        },
        &chunk);
    // The leading escape byte marks a precompiled chunk. Without it the file would load as source
    // and the binary path would go untested.
    ASSERT_EQ(chunk[0], '\x1b');
    std::string path = write("chunk.out", chunk);
    ASSERT_EQ(load(path), 0) << lua_tostring(L, -1);
    // The call keeps one result, so the wide string is dropped; it is there to put a wide constant
    // into the dump. Using the length compares the CR as well.
    EXPECT_EQ(std::string(lua_tostring(L, -1), lua_strlen(L, -1)), "a\r\nb");
}

TEST_F(LoadFileTest, Utf16FileIsReadInBinaryMode)
{
    std::string text = "return L\"\xe9\"\r\n";
    std::string bytes = "\xff\xfe";
    // Each byte gets a zero high byte, low byte first, so E9 becomes E9 00, the unit U+00E9. FF FE
    // in front is the byte order mark.
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    std::string path = write("wide.lua", bytes);
    ASSERT_EQ(load(path), 0) << lua_tostring(L, -1);
    ASSERT_EQ(lua_type(L, -1), LUA_TWSTRING);
    EXPECT_EQ(wide(lua_towstring(L, -1), lua_strlen(L, -1)), u"\u00e9");
}

class MemorySource : public luaL_FileSource {
public:
    std::map<std::string, std::string> files;
    std::string opened;
    bool failReads = false;

    std::unique_ptr<luaL_File> open(const char* name, bool text) override
    {
        // Logged before the lookup, so names that are not found appear too.
        opened += std::string(name) + (text ? ":t " : ":b ");
        auto it = files.find(name);
        if (it == files.end()) {
            errno = ENOENT;
            return nullptr;
        }
        return std::make_unique<File>(it->second, failReads);
    }

private:
    class File : public luaL_File {
    public:
        File(std::string data, bool fail) : data_(std::move(data)), fail_(fail) {}
        size_t read(char* buf, size_t n) override
        {
            // Zero also means end of data, so failed() is what tells an error from an empty file.
            if (fail_)
                return 0;
            // pos_ grows by at most what is left, so the subtraction cannot wrap, and at the end
            // it gives 0.
            size_t k = std::min(n, data_.size() - pos_);
            std::copy_n(data_.data() + pos_, k, buf);
            pos_ += k;
            return k;
        }
        bool failed() const override { return fail_; }

    private:
        std::string data_;
        size_t pos_ = 0;
        bool fail_;
    };
};

TEST_F(LoadFileTest, ReadsThroughTheInstalledSource)
{
    MemorySource source;
    source.files["scripts/a.lua"] = "return 'from memory'";
    source.files["scripts/bin.lua"] = "\x1b junk";
    luaL_setfilesource(&source);
    ASSERT_EQ(load("scripts/a.lua"), 0) << lua_tostring(L, -1);
    EXPECT_STREQ(lua_tostring(L, -1), "from memory");
    EXPECT_EQ(source.opened, "scripts/a.lua:t ");
    source.opened.clear();
    EXPECT_NE(load("scripts/bin.lua"), 0);
    // The first open finds the escape byte, and the file is then opened again in binary mode. The
    // load still fails, because no valid chunk follows that byte.
    EXPECT_EQ(source.opened, "scripts/bin.lua:t scripts/bin.lua:b ");
}

TEST_F(LoadFileTest, ReadErrorIsAFileError)
{
    MemorySource source;
    source.files["x.lua"] = "return 1";
    source.failReads = true;
    luaL_setfilesource(&source);
    // MemorySource sets errno for a missing name but not for a failed read, so the test supplies a
    // value.
    errno = EIO;
    EXPECT_EQ(luaL_loadfile(L, "x.lua"), LUA_ERRFILE);
    EXPECT_EQ(std::string(lua_tostring(L, -1)).rfind("cannot read x.lua: ", 0), 0u);
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LoadFileTest, RequireAndDofileUseTheSource)
{
    MemorySource source;
    source.files["mod.lua"] = "return {v = 5}";
    luaL_setfilesource(&source);
    EXPECT_EQ(state_.run("assert(require('mod').v == 5)"), "");
    // The bare name is tried first, and its failure must let the search go on to mod.lua. This is
    // checked before dofile adds another entry to the log.
    EXPECT_EQ(source.opened, "mod:t mod.lua:t ");
    EXPECT_EQ(state_.run("assert(dofile('mod.lua').v == 5)"), "");
}

TEST_F(LoadFileTest, DoStringReportsFailuresThroughAlert)
{
    ASSERT_EQ(state_.run("alerts = {} _ALERT = function(m) table.insert(alerts, m) end"), "");
    EXPECT_EQ(lua_dostring(L, "x = 1 + 1"), 0);
    // Level 0 adds no position to the message, so the alert is exactly 'run'.
    EXPECT_EQ(lua_dostring(L, "error('run', 0)"), LUA_ERRRUN);
    EXPECT_EQ(lua_dostring(L, "x ="), LUA_ERRSYNTAX);
    EXPECT_EQ(lua_dobuffer(L, "return", 6, "=buf"), 0);
    EXPECT_EQ(state_.run("assert(x == 2 and table.getn(alerts) == 2 and alerts[1] == 'run')"), "");
}

}  // namespace
