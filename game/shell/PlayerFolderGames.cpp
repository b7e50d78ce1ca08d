/*
 * Lists the saved games in the player folder, decides which player each belongs to, and deletes
 * games in two steps. Read fills the list of games and the list of deleted ones; IsGameOf and
 * KnownOf then choose among games, and SetAside takes some out. MarkDeleted only renames a file,
 * and RemoveDeleteMarks later removes the renamed files. The deleted list holds each game's
 * location without the mark's ending, so it can be compared with PlayerFolderLocation.
 */
#include "game/shell/PlayerFolderGames.h"

#include <algorithm>
#include <cstring>

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "core/files/VirtualFiles.h"
#include "core/settings/PrefsDamagedFile.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/PlayersMemory.h"
#include "game/shell/SavedGameFile.h"
#include "host/system/FileSystem.h"

namespace {

constexpr const char* kDeleteMark = ".deleted";

bool SameText(const TString& a, const TString& b) { return std::strcmp(a.CStr(), b.CStr()) == 0; }

// A file that cannot be read or decoded is still returned, with whole false and the player's name
// taken from the file name.
TFolderGame ReadGame(const TString& fileName)
{
    TFolderGame game;
    game.fileName = fileName;
    game.location = PlayerFolderLocation(fileName);
    game.playerName = PlayerNameOfFile(fileName);
    std::vector<uint8_t> bytes;
    SavedGame saved;
    TString error;
    game.whole = ReadWholeFile(game.location, bytes).outcome == EFileReading::Whole &&
                 DecodeSavedGame(bytes.data(), bytes.size(), saved, error);
    // The name inside the file wins over the one from the file name, which may have lost
    // characters: a game of "a/b" is stored as "a_b_12" and would read back as "a_b".
    if (game.whole && saved.owner) {
        game.playerName = saved.owner->playerName;
        game.nameWritten = true;
        game.gameMark = saved.owner->gameMark;
    }
    return game;
}

bool EndsWith(const TString& text, const char* ending)
{
    const int length = int(std::strlen(ending));
    return text.Length() > length && std::strcmp(text.CStr() + text.Length() - length, ending) == 0;
}

}  // namespace

TString DeleteMarkOf(const TString& location) { return location + kDeleteMark; }

// Accepts a bare file name only; anything with a path separator, "." or ".." gives "", as does an
// unset user folder. Only the folder is resolved, and the file name is added exactly as given.
TString PlayerFolderLocation(const TString& fileName)
{
    const bool leaves = fileName.FindChar('/') >= 0 || fileName.FindChar('\\') >= 0 || SameText(fileName, ".") ||
                        SameText(fileName, "..");
    if (fileName.Length() == 0 || leaves || GetUserDataFolder().Length() == 0)
        return TString();
    return TString(HostFiles().ResolvePath(GetUserDataFolder().CStr()).c_str()) + "/" + fileName;
}

// The path must resolve to itself. If it would lead to another path the answer is no, and
// MarkDeleted then leaves the file alone.
bool IsOnlyFileAt(const TString& location)
{
    return location.Length() > 0 && HostFiles().ResolvePath(location.CStr()) == location.CStr();
}

TPlayerFolderGames TPlayerFolderGames::Read()
{
    TPlayerFolderGames found;
    std::vector<TFolderEntry> entries;
    if (GetUserDataFolder().Length() == 0 || !HostFiles().ListFolder(GetUserDataFolder().CStr(), entries))
        return found;
    // Sorting makes the result independent of the order in which the host lists the folder.
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return a.name < b.name; });
    for (const TFolderEntry& entry : entries) {
        const TString fileName(entry.name.c_str());
        if (entry.isFolder)
            continue;
        if (EndsWith(fileName, kDeleteMark)) {
            // "Ann_12.deleted" is recorded as the game "Ann_12"; a marked file whose remaining
            // name is no player file name is ignored.
            const TString game = fileName.Substring(0, fileName.Length() - int(std::strlen(kDeleteMark)));
            if (PlayerNameOfFile(game).Length() > 0)
                found.mDeleted.push_back(PlayerFolderLocation(game));
        } else if (PlayerNameOfFile(fileName).Length() > 0) {
            found.mGames.push_back(ReadGame(fileName));
        }
    }
    // Whole games come first, and each group keeps its name order.
    std::stable_partition(found.mGames.begin(), found.mGames.end(), [](const TFolderGame& game) { return game.whole; });
    return found;
}

// The pointer leads into the list, so it must not be kept across SetAside.
const TFolderGame* TPlayerFolderGames::Find(const TString& fileName) const
{
    for (const TFolderGame& game : mGames)
        if (fileName.Length() > 0 && SameText(game.fileName, fileName))
            return &game;
    return nullptr;
}

// A name written in the file settles the matter. Otherwise the file name must fit this player and
// no other in names: "a_b_12" fits both "a/b" and "a_b", so if both are listed it counts as
// neither's.
bool TPlayerFolderGames::IsGameOf(const TFolderGame& game, const TString& playerName, const std::vector<TString>& names)
{
    if (game.nameWritten)
        return std::strcmp(game.playerName.CStr(), playerName.CStr()) == 0;
    if (!IsPlayerFileNameOf(game.fileName, playerName))
        return false;
    return std::none_of(names.begin(), names.end(), [&](const TString& other) {
        return std::strcmp(other.CStr(), playerName.CStr()) != 0 && IsPlayerFileNameOf(game.fileName, other);
    });
}

// A single game is returned without asking the memory. Among several, exactly one must be known
// there; none or two give null.
const TFolderGame* TPlayerFolderGames::KnownOf(const std::vector<const TFolderGame*>& games,
                                               const TPlayersMemory& memory)
{
    if (games.size() == 1)
        return games.front();
    const TFolderGame* known = nullptr;
    for (const TFolderGame* game : games) {
        const TPlayersMemory::TMark* held = memory.Find(game->gameMark);
        // A copied file carries the same mark as its original, so the file name must match the
        // remembered one too.
        if (!held || held->deleted || !SameText(held->fileName, game->fileName))
            continue;
        if (known)
            return nullptr;
        known = game;
    }
    return known;
}

// Moves the games that pass the test out to the caller; both the moved and the remaining games
// keep their order.
std::vector<TFolderGame> TPlayerFolderGames::SetAside(const std::function<bool(const TFolderGame&)>& test)
{
    std::vector<TFolderGame> aside;
    const auto kept =
        std::stable_partition(mGames.begin(), mGames.end(), [&](const TFolderGame& game) { return !test(game); });
    aside.assign(std::make_move_iterator(kept), std::make_move_iterator(mGames.end()));
    // The tail now holds moved-from games, which must not stay in the list.
    mGames.erase(kept, mGames.end());
    return aside;
}

bool TPlayerFolderGames::IsMarkedDeleted(const TString& fileName) const
{
    const TString location = PlayerFolderLocation(fileName);
    return location.Length() > 0 &&
           std::any_of(mDeleted.begin(), mDeleted.end(), [&](const TString& game) { return SameText(game, location); });
}

// The location is recorded only once the rename has succeeded, so a failure leaves the deleted
// list as it was. The list of games is not changed here.
bool TPlayerFolderGames::MarkDeleted(const TFolderGame& game)
{
    if (!IsOnlyFileAt(game.location) || !HostFiles().Rename(game.location.CStr(), DeleteMarkOf(game.location).CStr()))
        return false;
    mDeleted.push_back(game.location);
    return true;
}

void TPlayerFolderGames::RemoveDeleteMarks()
{
    for (const TString& game : mDeleted) {
        const TString mark = DeleteMarkOf(game);
        if (!HostFiles().Remove(mark.CStr()))
            TraceLog("ERROR: the deleted saved game \"%s\" could not be removed", mark.CStr());
    }
    // Cleared even after a failed removal; that file stays in the folder, where a later Read finds
    // its mark again.
    mDeleted.clear();
}
