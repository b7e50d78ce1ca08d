// Player names as typed, through the profiles: each made a player of a fresh
// store, whose saved-game file name must stay in the player folder, and all
// of them handed to the menus' script, which must receive each name whole
// (no script error, nothing of a name run as code).
//
// Bytes: up to three names, separated by NUL bytes, each cut at 48 bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/VirtualFiles.h"
#include "core/settings/Config.h"
#include "core/settings/Prefs.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScript.h"
#include "fuzz/window_fuzz_support.h"
#include "game/shell/PlayerFolderGames.h"
#include "game/shell/ProfileManager.h"
#include "lua/lua.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// The fuzz host, keeping the window script that the manager hands it.
class TScriptKeepingHost : public TFuzzWindowHost {
public:
    using TFuzzWindowHost::TFuzzWindowHost;
    void AdoptTask(TTask* task) override { mTasks.emplace_back(task); }

private:
    std::vector<std::unique_ptr<TTask>> mTasks;
};

std::vector<std::string> Names(const uint8_t* data, size_t size)
{
    std::vector<std::string> names(1);
    for (size_t i = 0; i < size && names.size() <= 3; ++i) {
        if (data[i] == 0)
            names.emplace_back();
        else if (names.back().size() < 48)
            names.back() += static_cast<char>(data[i]);
    }
    names.resize(std::min<size_t>(names.size(), 3));
    return names;
}

// The text of the script global's list entry.
std::string ListEntry(lua_State* L, const char* list, int index)
{
    lua_pushstring(L, list);
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_pushnumber(L, index);
    lua_gettable(L, -2);
    std::string text;
    if (lua_isstring(L, -1))
        text.assign(lua_tostring(L, -1), lua_strlen(L, -1));
    lua_settop(L, -3);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzTimer timer;
    static const std::string folder = [] {
        char pattern[] = "/tmp/fuzz_player_names_XXXXXX";
        const std::string made = mkdtemp(pattern);
        SetDataFolders(made.c_str(), made.c_str(), made.c_str());
        SetConfig("encryptionkey", "pwkrnsdtHQZM");
        return made;
    }();
    static TWindowManager* manager = [] {
        auto* made = new TWindowManager(std::make_unique<TScriptKeepingHost>(timer));
        made->SetScript(new TWindowScript);
        made->GetScript()->DoLuaString("function UpdatePlayerChoices(current, count, names) "
                                       "gNames = names; gCount = count end");
        return made;
    }();
    lua_State* L = manager->GetScript()->GetState();

    // A fresh folder: a removed file's copy would stand in for it, and the
    // saved games of the names before would come back as their players.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    CreateProfileManager();
    CProfileManager& profiles = *CProfileManager::GetInstance();
    const std::vector<std::string> names = Names(data, size);
    for (const std::string& name : names) {
        TString text;
        text.Assign(name.data(), static_cast<int>(name.size()));
        profiles.CreateNewUser(text);
    }
    Check(profiles.GetNumUsers() == static_cast<int>(names.size()));
    for (int user = 0; user < profiles.GetNumUsers(); ++user) {
        // Where the game reads and writes it.
        const TString file = profiles.GetPrefs().GetUserString("SaveFileName", "", user);
        const std::filesystem::path path = PlayerFolderLocation(file).CStr();
        Check(path.parent_path() == std::filesystem::canonical(folder) && path.filename() != ".." &&
              path.filename() != "." && path.filename() == file.CStr());
    }

    manager->GetScript()->DoLuaString("gNames = nil; gCount = nil");
    profiles.SetPlayerChoices();
    lua_pushstring(L, "gCount");
    lua_gettable(L, LUA_GLOBALSINDEX);
    Check(lua_tonumber(L, -1) == names.size());
    lua_settop(L, -2);
    for (size_t i = 0; i < names.size(); ++i)
        Check(ListEntry(L, "gNames", static_cast<int>(i) + 1) == names[i]);
    DestroyProfileManager();
    return 0;
}
