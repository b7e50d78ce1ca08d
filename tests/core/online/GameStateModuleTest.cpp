// A game-state module's handler: the calls it forwards, what it gives back
// at the end, and the modules it refuses to load.

#include "core/online/DllGameState.h"
#include "host/system/LinuxModules.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/GameStateTestModules.h"

#include <filesystem>

namespace {

using TTexts = std::vector<std::string>;
namespace fs = std::filesystem;

// Gives each test a program folder in the test host's tree, a module loader for that folder and a
// list that collects the calls a module reports.
class GameStateModule : public FileLayerTest {
protected:
    std::string Program() const { return host.Root() + "/program"; }
    // Copies a built module into the folder under that name; its real path.
    std::string Place(const std::string& built, const std::string& folder, const std::string& name)
    {
        fs::create_directories(folder);
        fs::copy_file(BuiltGameStateModule(built), folder + "/" + name, fs::copy_options::overwrite_existing);
        // The real path, with links resolved, is what the tests hand to IsModuleLoaded.
        return fs::canonical(folder + "/" + name);
    }
    bool Load(TDllGameState& state, const std::string& name) { return state.Load(name.c_str()); }
    void Listen(const std::string& path) { ListenToModule(path, calls); }

    TLinuxModules modules{Program()};
    TTexts calls;
};

TEST_F(GameStateModule, CallsAreForwardedUnchangedAndTheHandlerIsGivenBackAtTheEnd)
{
    const std::string path = Place("alpha.qzmod", Program(), "alpha.qzmod");
    // Held by pointer so that the test can destroy it midway and then look at what the module was
    // told.
    auto state = std::make_unique<TDllGameState>(modules, Program().c_str());
    ASSERT_TRUE(Load(*state, "::" + path));
    Listen(path);

    // The return value is the module's own: this one takes the value "take" and refuses "3".
    EXPECT_FALSE(state->SetState("level", "3"));
    EXPECT_TRUE(state->SetState("level", "take"));
    // The trailing space must reach the module unchanged; the answer is the text passed in with
    // "alpha;" added.
    EXPECT_STREQ(state->GetState("score", "12 "), "12 alpha;");
    // While all four answers are false, || evaluates each of them, and once all are true && does
    // the same below. Both passes therefore appear in full in the expected calls.
    EXPECT_FALSE(state->QueryRestartMode() || state->QueryJumpToMenu() || state->QueryMuteGame() ||
                 state->QueryPauseGame());
    state->SetState("pause", "yes");
    EXPECT_TRUE(state->QueryRestartMode() && state->QueryJumpToMenu() && state->QueryMuteGame() &&
                state->QueryPauseGame());
    // Shutdown only marks the state as shut down. The module stays loaded until the state itself
    // is destroyed.
    state->Shutdown();
    EXPECT_TRUE(state->IsShutDown());
    EXPECT_TRUE(IsModuleLoaded(path));
    state.reset();

    // The list starts with CreateHandler although listening begins after Load. At the end
    // DestroyHandler comes before the handler's deletion, and only then is the module gone.
    EXPECT_EQ(calls, (TTexts{"alpha CreateHandler", "alpha SetState level 3", "alpha SetState level take",
                             "alpha GetState score 12 ", "alpha QueryRestartMode", "alpha QueryJumpToMenu",
                             "alpha QueryMuteGame", "alpha QueryPauseGame", "alpha SetState pause yes",
                             "alpha QueryRestartMode", "alpha QueryJumpToMenu", "alpha QueryMuteGame",
                             "alpha QueryPauseGame", "alpha DestroyHandler", "alpha deleted"}));
    EXPECT_FALSE(IsModuleLoaded(path));
}

TEST_F(GameStateModule, AModuleWithoutAHandlerOrAWayToGiveItBackIsNotUsed)
{
    const std::pair<const char*, TTexts> cases[] = {
        {"nullhandler.qzmod", {"nullhandler CreateHandler"}},
        {"nodestroy.qzmod", {}},  // never asked for a handler it could not give back
    };
    for (const auto& [name, expected] : cases) {
        calls.clear();
        const std::string path = Place(name, Program(), name);
        auto state = std::make_unique<TDllGameState>(modules, Program().c_str());
        EXPECT_FALSE(Load(*state, "::" + path)) << name;
        Listen(path);
        // With no handler the state answers for itself: nothing is taken, GetState gives back the
        // text passed in and the queries are false. The expected calls show that none of these
        // reach the module.
        EXPECT_FALSE(state->SetState("level", "take"));
        EXPECT_STREQ(state->GetState("level", "same"), "same");
        EXPECT_FALSE(state->QueryPauseGame());
        state.reset();
        EXPECT_EQ(calls, expected) << name;
        EXPECT_FALSE(IsModuleLoaded(path)) << name;
    }
}

TEST_F(GameStateModule, OnlyFilesInsideTheProgramFolderAreLoaded)
{
    // Both copies are the same working module that the first test loads, so a refusal here can
    // only come from where the file lies.
    const std::string outside = Place("alpha.qzmod", host.Root() + "/elsewhere", "alpha.qzmod");
    fs::create_symlink(outside, Program() + "/linked.qzmod");
    const std::string inUserFolder = Place("alpha.qzmod", UserFolder(), "evil.qzmod");
    // In turn: a file in the user folder, a link inside the program folder that leads out of it, a
    // full path outside, and a name with no file behind it.
    for (const std::string& name : {std::string("user:evil.qzmod"), "::" + Program() + "/linked.qzmod", "::" + outside,
                                    std::string("missing.qzmod")}) {
        TDllGameState state(modules, Program().c_str());
        EXPECT_FALSE(Load(state, name)) << name;
        // A load through the link would show under the real path of its target, so checking the
        // two real files covers it.
        EXPECT_FALSE(IsModuleLoaded(outside) || IsModuleLoaded(inUserFolder)) << name;
    }
}

}  // namespace
