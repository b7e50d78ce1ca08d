/*
 * Finds the files of the player folder that bear a player's name but belong to no listed player,
 * and marks those that hold a readable saved game. Listed names and folder entries are both
 * resolved to disk locations before they are compared, so a difference in case alone does not make
 * a listed file count as unlisted. Readable games come first, and each group keeps the folder's
 * listing order.
 */
#include "game/shell/UnlistedSavedGames.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/files/FileSystem.h"
#include "core/files/VirtualFiles.h"
#include "core/settings/PrefsDamagedFile.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/SavedGameFile.h"
#include "host/system/FileSystem.h"

namespace {

// Where a file of the player folder is on the disk; the folder's names are
// found without regard to case.
std::string LocationOf(const TString& fileName) { return ResolvePath("user:" + fileName, false).CStr(); }

bool IsWholeSavedGame(const std::string& location)
{
    std::vector<uint8_t> bytes;
    SavedGame game;
    // Decoding serves only as the test here: the game and the error text are dropped.
    TString error;
    return ReadWholeFile(location.c_str(), bytes).outcome == EFileReading::Whole &&
           DecodeSavedGame(bytes.data(), bytes.size(), game, error);
}

}  // namespace

std::vector<TUnlistedSavedGame> FindUnlistedSavedGames(const std::vector<TString>& listedFileNames)
{
    std::vector<TUnlistedSavedGame> games;
    std::vector<TFolderEntry> entries;
    // A folder that is not set or cannot be listed gives the same empty result as one with no
    // unlisted games.
    if (GetUserDataFolder().Length() == 0 || !HostFiles().ListFolder(GetUserDataFolder().CStr(), entries))
        return games;
    std::set<std::string> listed;
    for (const TString& fileName : listedFileNames)
        if (fileName.Length() > 0)
            listed.insert(LocationOf(fileName));
    for (const TFolderEntry& entry : entries) {
        const TString fileName(entry.name.c_str());
        const TString playerName = PlayerNameOfFile(fileName);
        if (entry.isFolder || playerName.Length() == 0)
            continue;
        const std::string location = LocationOf(fileName);
        // A file that fails the test is still reported, with its flag false.
        if (!listed.count(location))
            games.push_back({fileName, playerName, IsWholeSavedGame(location)});
    }
    // Of several games of one player, the one taken back is the first.
    std::stable_partition(games.begin(), games.end(), [](const TUnlistedSavedGame& game) { return game.whole; });
    return games;
}
