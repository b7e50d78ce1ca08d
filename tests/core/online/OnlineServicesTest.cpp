// The online services the run function starts, in a whole run on the fakes:
// the game-state modules found beside the program, and the statistics
// handler whose file the exit post sends.

#include "core/online/HttpService.h"
#include "core/online/SimpleHttp.h"
#include "core/runtime/GameState.h"
#include "core/settings/Config.h"
#include "tests/core/support/GameStateTestModules.h"
#include "tests/core/support/PackWriter.h"
#include "host/graphics/device/SoftGraphicsDevice.h"
#include "host/net/FakeHttpServer.h"
#include "host/net/LinuxHttpTransport.h"
#include "host/system/FakeHost.h"
#include "host/system/LinuxModules.h"
#include "host/window/ClipboardFake.h"
#include "host/window/ShellFake.h"
#include "host/window/WindowSystemFake.h"
#include "tests/support/FileContents.h"
#include "win32/platform/PlatformRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using TTexts = std::vector<std::string>;

std::function<void()> gGame;
int RunGame(TPlatform&)
{
    gGame();
    return 0;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class OnlineServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearConfig();
        // The settings request names the game in its address, where a space
        // would not pass.
        TVersionRecord record;
        record.productName = "Tarnwick";
        host.Version().SetRecord(record);
    }
    void TearDown() override
    {
        ClearConfig();
        gGame = nullptr;
    }

    void Run(std::function<void()> game, THttpRequestFactory http = {})
    {
        gGame = std::move(game);
        PlatformRunWith(
            TPlatformDeps{host.Services(), windows, clipboard, shell, {}, {}, std::move(http), {}, &graphics}, &RunGame,
            false);
    }
    std::string Program() const { return host.Root() + "/program"; }
    std::string UserFolder() { return host.Folders().PathOf(ESpecialFolder::UserData) + "/Tessarine/Tarnwick"; }

    TFakeHost host;
    TWindowSystemFake windows;
    TClipboardFake clipboard;
    TShellFake shell;
    TSoftGraphicsDevice graphics;
};

std::string BuiltModule(const std::string& name) { return FileContents(BuiltGameStateModule(name)); }

TEST_F(OnlineServices, ModulesOfTheAssetTreeJoinTheGameStateInNameOrderAndLeaveAtShutdown)
{
    host.Services().modules = std::make_unique<TLinuxModules>(Program());
    const std::string assets = Program() + "/assets/";
    for (const char* name :
         {"x.qzmod.so", "beta.qzmod", "alpha.qzmod", "brinkwatch.qzmod", "nullhandler.qzmod", "nodestroy.qzmod"})
        WriteFile(assets + name, BuiltModule(name));
    // None of these is loaded: a module in a sub-folder, in a pack, behind a
    // link that leads out of the program's folder, or in the player's folder.
    WriteFile(assets + "sub/deep.qzmod", BuiltModule("alpha.qzmod"));
    WriteFile(assets + "mods.qzp", BuildPack({{"packed.qzmod", BuiltModule("alpha.qzmod")}}));
    WriteFile(host.Root() + "/elsewhere/alpha.qzmod", BuiltModule("alpha.qzmod"));
    fs::create_symlink(host.Root() + "/elsewhere/alpha.qzmod", assets + "linked.qzmod");
    WriteFile(UserFolder() + "/evil.qzmod", BuiltModule("alpha.qzmod"));

    TTexts calls;
    std::string chain;
    Run([&] {
        ListenToModule(fs::canonical(assets + "alpha.qzmod"), calls);
        chain = TGameState::GetInstance()->GetState("probe").CStr();
    });

    EXPECT_EQ(chain, "alpha;beta;x;");
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "alpha CreateHandler");
    EXPECT_EQ(calls[1].rfind("alpha SetState cmdline ", 0), 0u) << calls[1];
    EXPECT_EQ(calls[2].rfind("alpha SetState commondatadir ", 0), 0u) << calls[2];
    EXPECT_EQ(calls[3].rfind("alpha SetState userdatadir ", 0), 0u) << calls[3];
    EXPECT_EQ(TTexts(calls.end() - 2, calls.end()), (TTexts{"alpha DestroyHandler", "alpha deleted"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "alpha Shutdown"), 0);
    for (const char* name : {"alpha.qzmod", "beta.qzmod", "x.qzmod.so", "nullhandler.qzmod", "nodestroy.qzmod"})
        EXPECT_FALSE(IsModuleLoaded(fs::canonical(assets + name))) << name;
    EXPECT_FALSE(IsModuleLoaded(host.Root() + "/elsewhere/alpha.qzmod"));
}

TEST_F(OnlineServices, TheExitPostSendsTheStatisticsHandlersFile)
{
    TFakeHttpServer server({{TFakeHttpServer::Response(200, "")}, {TFakeHttpServer::Response(200, "thanks")}});
    WriteFile(Program() + "/assets/settings.xml",
              "<settings postmetrics=\"1\" site=\"127.0.0.1:" + std::to_string(server.Port()) + "\"/>");
    TLinuxHttpTransport transport;
    THttpService http(transport);
    std::string metrics;
    Run(
        [&] {
            TGameState* state = TGameState::GetInstance();
            state->SetState("begin-status", "LevelEnd");
            state->SetState("add-value", "beta");
            state->SetState("end-LevelEnd", "");
            metrics = FileContents(UserFolder() + "/metrics.txt");
            // The requests at exit are waited for in real time.
            host.Clock().SetSleepAdvances(false);
        },
        http.Factory());

    EXPECT_EQ(metrics.rfind("LevelEnd,", 0), 0u) << metrics;
    const std::vector<TFakeHttpServer::TRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].head.rfind("GET /servlet/postSettings?game=Tarnwick ", 0), 0u) << requests[0].head;
    EXPECT_EQ(requests[1].head.rfind("POST /servlet/exitStats ", 0), 0u) << requests[1].head;
    const std::string body = requests[1].body;
    const size_t data = body.find("&game_data=");
    ASSERT_NE(data, std::string::npos) << body;
    // The whole file as it stood at the end: the level's record, then the
    // system information the handler added when it went.
    const std::string sent = body.substr(data + 11);
    EXPECT_EQ(sent.rfind(TSimpleHttp::UrlEncode(metrics.c_str()).CStr(), 0), 0u) << sent;
    EXPECT_NE(sent.find("%22Max%20Texture%20Size%202048x2048%22"), std::string::npos) << sent;
    EXPECT_NE(sent.find("DxDiag%2C"), std::string::npos);
    // Accepted, so it is gone.
    EXPECT_FALSE(fs::exists(UserFolder() + "/metrics.txt"));
}

}  // namespace
