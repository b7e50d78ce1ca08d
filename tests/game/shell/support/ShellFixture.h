#pragma once
// The game shell on a platform of fakes: the game's settings, the game
// object and the profiles (their store in the fake host's player folder), a
// screen as the root window, and the shell's window types and script
// functions registered with the real window script. Assets are written
// before Start, which reads the asset tree.

#include <string>
#include <vector>

#include "core/base/String.h"
#include "tests/support/PlatformFixture.h"

class CGameMain;
class CProfileManager;
class TWindowManager;
struct lua_State;

class ShellFixture : public PlatformFixture {
protected:
    // A file of the program's asset tree.
    void WriteAsset(const std::string& name, const std::string& text);
    // The platform, then the game settings; with makeShell also the game
    // object, the profiles, the root screen and the registrations.
    void StartShell(bool makeShell = true);
    // The game object, the profiles, the root screen and the registrations,
    // on a platform already started.
    void MakeShell();
    void TearDown() override;

    CGameMain& Game();
    CProfileManager& Profiles();
    TWindowManager& Manager();
    lua_State* State();

    // Runs the script text in the window script.
    void Run(const std::string& text);
    // A global of the window script as text ("nil" when unset, "true" and
    // "false" for booleans, numbers as the script prints them).
    std::string Global(const char* name);
    // The path of a file in the player folder ("user:").
    std::string UserFile(const std::string& name);
    // The labels of the notices the profiles have queued, in order.
    std::vector<std::string> NoticeLabels();
};
