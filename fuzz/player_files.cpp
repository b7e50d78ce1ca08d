// "prefs.dat" and a saved game read as the game's start reads them: the
// profiles made over a player folder holding both (the store loaded and its
// players checked), then the current player chosen (their saved game read
// into the game). Whatever the bytes: no crash or over-read; every player
// left is whole (a name the new-player page takes, and its own saved-game
// name) and the current player is one of them or none; a players' file that
// was mended is kept aside byte for byte; no whole saved game in the folder
// is removed or changed by the start, no player is led to a game that names
// another, and a whole game no player is led to is told; a saved game is
// either read and left as it was, or kept aside byte for byte while the
// player starts a new game. A players' file that
// says its length and reads whole is read again cut at every length short
// of it: no cut may read whole. Once, at the start: a saved game cut at any
// length or with any byte changed is never read, and the harness's own
// players' file cut at any length or with any byte changed, with its copy
// beside it or without, is kept aside byte for byte and loses no player:
// Ann is back with her saved game. Then a new player is made over what the
// start left, the program stopped after each count of changes of the disk
// in turn: the next start finds the players of before, in order and whole,
// and the new one whole or not at all.
//
// Bytes: a 4-byte little-endian word w, its low 30 bits the length n, then n
// bytes of "prefs.dat" (n = 0: the harness's own, with the one player
// "Ann"), then the saved game, put under the current player's saved-game
// name. With bit 31 of w set, the n bytes stand as the file's copy beside
// the harness's own file cut short; with bit 30 set, the saved game is also
// put in the folder under a name no list leads to ("Eve_7"). Inputs up to
// 4 MiB.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/files/FileSystem.h"
#include "core/files/VirtualFiles.h"
#include "core/runtime/GameState.h"
#include "core/settings/Config.h"
#include "core/settings/PrefCipher.h"
#include "core/settings/Prefs.h"
#include "core/settings/PrefsFile.h"
#include "game/shell/GameMain.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SavedGameFile.h"
#include "host/system/FakeFileSystem.h"
#include "tests/core/support/FolderFiles.h"
#include "tests/support/FileContents.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void WriteFile(const std::string& path, const char* data, size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, std::streamsize(size));
}

// Characters as the name field counts them: bytes that begin one.
int Characters(const TString& text)
{
    int count = 0;
    for (int i = 0; i < text.Length(); ++i)
        count += (static_cast<uint8_t>(text.CharAt(i)) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Ann's saved game, of the players' file of the harness.
constexpr const char* kAnnsGame = "Ann_1";

// The players' file of the harness: Ann, current, with the saved game
// "Ann_1".
std::string OwnPlayersFile(const std::string& folder)
{
    std::filesystem::remove(folder + "/prefs.dat");
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Ann", 0, false);
        prefs.SetUserString("SaveFileName", kAnnsGame, 0, false);
        prefs.SetUserInt("curuser", 0, -1, true);
    }
    return FileContents(folder + "/prefs.dat");
}

std::vector<std::string> PlayerNames(CProfileManager& profiles)
{
    std::vector<std::string> names;
    for (int32_t user = 0; user < profiles.GetNumUsers(); ++user)
        names.push_back(profiles.GetUserName(user).CStr());
    return names;
}

// Every player whole: a name the new-player page takes, and its own
// saved-game name.
void CheckPlayersWhole(CProfileManager& profiles)
{
    for (int32_t user = 0; user < profiles.GetNumUsers(); ++user) {
        const TString name = profiles.GetUserName(user);
        Check(name.Length() > 0 && Characters(name) <= CProfileManager::kMaxNameLength);
        Check(IsPlayerFileNameOf(profiles.GetPrefs().GetUserString("SaveFileName", "", user), name));
    }
}

// A new player made over the folder as it is, the program stopped after
// each count of changes in turn, and the profiles made again as the next
// start makes them.
void CheckNewPlayerStoppedAnywhere(const std::string& folder, TFakeFileSystem& files)
{
    const std::map<std::string, std::string> before = FolderFiles(folder);
    CreateProfileManager();
    const std::vector<std::string> players = PlayerNames(*CProfileManager::GetInstance());
    DestroyProfileManager();
    if (players.size() >= size_t(CProfileManager::kMaxPlayers))
        return;
    for (int stop = 0;; ++stop) {
        RestoreFolder(folder, before);
        CreateProfileManager();
        CProfileManager& profiles = *CProfileManager::GetInstance();
        profiles.SetCurrentUser(profiles.GetCurrentUser());
        files.StopAfterChanges(stop);
        const int changes = files.Changes();
        profiles.CreateNewUser("Dora");
        const bool done = files.Changes() - changes <= stop;
        DestroyProfileManager();
        files.ClearFaults();

        CreateProfileManager();
        std::vector<std::string> names = PlayerNames(*CProfileManager::GetInstance());
        CheckPlayersWhole(*CProfileManager::GetInstance());
        DestroyProfileManager();
        if (names.size() == players.size() + 1 && names.back() == "Dora")
            names.pop_back();
        Check(names == players);
        if (done)
            return;
    }
}

// The file cut at every length short of the whole (none left included),
// and with each byte changed (a bit flipped).
std::vector<std::string> DamagedCopies(const std::string& whole)
{
    std::vector<std::string> copies;
    for (size_t length = 0; length < whole.size(); ++length)
        copies.push_back(whole.substr(0, length));
    for (size_t at = 0; at < whole.size(); ++at) {
        copies.push_back(whole);
        copies.back()[at] = char(copies.back()[at] ^ (1 << (at % 8)));
    }
    return copies;
}

// A game of the harness's player as the game saves it (progress keys, a
// carried item, a screen to resume at), then read back cut at every length
// short of the whole or with a byte changed: none may be taken, each is
// kept aside as it was and the player starts a new game. The player leaves
// (the game in play written as they go) before the file is damaged, and is
// then chosen again.
void CheckNoDamagedSavedGameIsRead(const std::string& folder)
{
    CreateProfileManager();
    CProfileManager& profiles = *CProfileManager::GetInstance();
    profiles.SetCurrentUser(0);
    TGameState::GetInstance()->SetState("StartingLetter", "1");
    CGameMain& game = *CGameMain::GetInstance();
    game.AddInventoryItem("", "key", "", "", nullptr);
    game.SetResumedActualScreenID(10003);
    profiles.SaveCurrentUserGame();
    const std::string file = folder + "/" + profiles.GetPrefs().GetUserString("SaveFileName", "", 0).CStr();
    const std::string whole = FileContents(file);
    Check(whole.size() > 8);
    for (const std::string& damaged : DamagedCopies(whole)) {
        profiles.SetCurrentUser(-1);
        WriteFile(file, damaged.data(), damaged.size());
        profiles.SetCurrentUser(0);
        Check(!std::filesystem::exists(file) && FileContents(file + ".bad") == damaged);
        Check(game.GetResumedActualScreenID() == -1 && game.GetInventoryCount() == 0);
        std::filesystem::remove(file + ".bad");
    }
    profiles.SetCurrentUser(-1);
    WriteFile(file, whole.data(), whole.size());
    profiles.SetCurrentUser(0);
    Check(game.GetResumedActualScreenID() == 10003 && game.GetInventoryCount() == 1);
    DestroyProfileManager();
}

constexpr const char* kEncryptionKey = "pwkrnsdtHQZM";

// A file that says its length and reads whole: every cut of it is damaged,
// and so, when it holds a checksum, is every change of a byte.
void CheckNoDamagedPlayersFileReadsWhole(const std::string& players)
{
    static TStringCipher cipher = [] {
        TStringCipher made;
        CreateStringCipher(made, kEncryptionKey);
        return made;
    }();
    auto read = [&](const char* bytes, size_t length) {
        TPrefsLists lists;
        return ReadPrefsChunks(cipher, reinterpret_cast<const uint8_t*>(bytes), length, lists);
    };
    const TPrefsChunkReadResult whole = read(players.data(), players.size());
    if (!whole.accepted || whole.damaged || !whole.lengthWritten)
        return;
    for (size_t length = 0; length < players.size(); ++length)
        Check(read(players.data(), length).damaged);
    if (!whole.checksumWritten)
        return;
    std::string changed = players;
    for (size_t at = 0; at < changed.size(); ++at) {
        changed[at] = char(changed[at] ^ (1 << (at % 8)));
        Check(read(changed.data(), changed.size()).damaged);
        changed[at] = players[at];
    }
}

// The harness's own players' file cut at every length short of the whole or
// with a byte changed, beside Ann's saved game and with the file's copy or
// without, read as the start reads it: kept aside byte for byte, the player
// told, and Ann in the list with her own saved game.
void CheckDamagedPlayersFileLosesNoPlayer(const std::string& folder, const std::string& ownPlayers)
{
    const std::vector<uint8_t> annsGame = EncodeSavedGame({});
    for (const std::string& damaged : DamagedCopies(ownPlayers)) {
        for (const bool withCopy : {true, false}) {
            std::map<std::string, std::string> files = {{"prefs.dat", damaged},
                                                        {kAnnsGame, std::string(annsGame.begin(), annsGame.end())}};
            if (withCopy)
                files["prefs.dat.backup"] = ownPlayers;
            RestoreFolder(folder, files);
            CreateProfileManager();
            CProfileManager& profiles = *CProfileManager::GetInstance();
            Check(PlayerNames(profiles) == std::vector<std::string>{"Ann"});
            Check(profiles.GetPrefs().GetUserString("SaveFileName", "", 0) == TString(kAnnsGame));
            CheckPlayersWhole(profiles);
            Check(FileContents(folder + "/prefs.dat.bad") == damaged);
            Check(!profiles.GetNotices().empty());
            DestroyProfileManager();
        }
    }
}

// Every whole saved game of the folder is as it was before the start, and
// is led to by a player whose name it holds (a game of an earlier version,
// whose file name gives it), or told as kept.
void CheckEveryWholeGameIsLedToOrTold(const std::string& folder, CProfileManager& profiles,
                                      const std::map<std::string, std::string>& before)
{
    for (const auto& [file, bytes] : before) {
        SavedGame game;
        TString error;
        if (PlayerNameOfFile(file.c_str()).Length() == 0 ||
            !DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), game, error))
            continue;
        Check(FileContents(folder + "/" + file) == bytes);
        bool ledTo = false;
        for (int32_t user = 0; user < profiles.GetNumUsers(); ++user) {
            if (profiles.GetPrefs().GetUserString("SaveFileName", "", user) != TString(file.c_str()))
                continue;
            ledTo = true;
            const TString owner = game.owner ? game.owner->playerName : PlayerNameOfFile(file.c_str());
            Check(game.owner ? std::strcmp(owner.CStr(), profiles.GetUserName(user).CStr()) == 0
                             : IsPlayerFileNameOf(file.c_str(), profiles.GetUserName(user)));
        }
        Check(ledTo || !profiles.GetNotices().empty());
    }
}

}  // namespace

// Lets the inputs grow to a few MiB, as a players' file with a very long
// name does, unless a length is given.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return 0;
    static std::vector<char*> arguments((*argv), (*argv) + *argc);
    static char maxLength[] = "-max_len=4194304";
    arguments.insert(arguments.begin() + 1, maxLength);
    arguments.push_back(nullptr);
    *argc += 1;
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFakeFileSystem files;
    static const std::string folder = [] {
        SetFileSystemHost(&files, nullptr);
        // Every save syncs its file: in memory, where that costs nothing, a
        // run does many inputs a second rather than a few a minute.
        char pattern[] = "/dev/shm/fuzz_player_files_XXXXXX";
        char fallback[] = "/tmp/fuzz_player_files_XXXXXX";
        const char* madeIn = mkdtemp(pattern);
        const std::string made = madeIn ? madeIn : mkdtemp(fallback);
        SetDataFolders(made.c_str(), made.c_str(), made.c_str());
        SetConfig("encryptionkey", kEncryptionKey);
        TGameState::AllowCreation(true);
        TGameState::GetInstance();
        CreateGameMain();
        std::atexit([] {
            DestroyGameMain();
            TGameState::DestroyInstance();
        });
        return made;
    }();
    static const std::string ownPlayers = OwnPlayersFile(folder);
    static const bool cutFilesChecked =
        (CheckNoDamagedSavedGameIsRead(folder), CheckDamagedPlayersFileLosesNoPlayer(folder, ownPlayers), true);
    (void)cutFilesChecked;

    RestoreFolder(folder, {});
    uint32_t word = 0;
    if (size >= 4)
        std::memcpy(&word, data, 4);
    const bool asCopy = word & 0x80000000u, alsoUnlisted = word & 0x40000000u;
    const uint8_t* rest = data + (size >= 4 ? 4 : size);
    size_t left = size - size_t(rest - data);
    const uint32_t prefsSize = uint32_t(std::min<size_t>(word & 0x3FFFFFFFu, left));
    const std::string input = prefsSize > 0 ? std::string(reinterpret_cast<const char*>(rest), prefsSize) : ownPlayers;
    CheckNoDamagedPlayersFileReadsWhole(input);
    // Standing as the copy, beside the harness's own file cut short (and so
    // damaged), the input is what the start reads when it reads whole.
    const std::string players = asCopy ? ownPlayers.substr(0, ownPlayers.size() / 2) : input;
    WriteFile(folder + "/prefs.dat", players.data(), players.size());
    if (asCopy)
        WriteFile(folder + "/prefs.dat.backup", input.data(), input.size());
    const std::string game(reinterpret_cast<const char*>(rest + prefsSize), left - prefsSize);
    if (alsoUnlisted)
        WriteFile(folder + "/Eve_7", game.data(), game.size());

    const std::map<std::string, std::string> before = FolderFiles(folder);
    CreateProfileManager();
    CProfileManager& profiles = *CProfileManager::GetInstance();
    const int32_t count = profiles.GetNumUsers();
    CheckPlayersWhole(profiles);
    const int32_t current = profiles.GetCurrentUser();
    Check(current >= -1 && current < count);
    if (std::filesystem::exists(folder + "/prefs.dat.bad"))
        Check(FileContents(folder + "/prefs.dat.bad") == players);
    CheckEveryWholeGameIsLedToOrTold(folder, profiles, before);

    if (current >= 0) {
        const std::string file = folder + "/" + profiles.GetPrefs().GetUserString("SaveFileName", "", current).CStr();
        WriteFile(file, game.data(), game.size());
        profiles.SetCurrentUser(current);
        SavedGame saved;
        TString error;
        if (DecodeSavedGame(reinterpret_cast<const uint8_t*>(game.data()), game.size(), saved, error)) {
            Check(FileContents(file) == game && !std::filesystem::exists(file + ".bad"));
        } else {
            Check(!std::filesystem::exists(file) && FileContents(file + ".bad") == game);
            Check(CGameMain::GetInstance()->GetResumedActualScreenID() == -1);
            Check(CGameMain::GetInstance()->GetInventoryCount() == 0);
            Check(!profiles.GetNotices().empty());
        }
    }
    DestroyProfileManager();
    CheckNewPlayerStoppedAnywhere(folder, files);
    return 0;
}
