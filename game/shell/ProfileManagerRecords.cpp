// The players' records as the store is read at the start, held against the
// saved games of the player folder at every start, whatever became of the
// list: a saved game names its player and carries their mark, which the list
// keeps beside its file name (one of an earlier version names nobody, and is
// placed by its file name), so a game no list leads to is taken back as its
// player while the list has room, and a player whose game the list does not
// lead to (an older copy of the list, another home's, a name lost) is led to
// it. The players' memory keeps what the list cannot: this home's marks, so
// that another home's game is never given; the deleted ones, so that no list
// put back and no copy of their game brings a deleted player back; and what
// the last start told, so that a thing is told once. A record beyond the
// list's ten, or a current player who is none, would never be reached or
// grow the list at the first write. A record damaged in itself keeps its
// player wherever the player's saved game tells who they are: a name lost is
// read back from the game, a saved game's name lost or changed is found
// again by the player's name; only a player with no game to be found starts
// anew. A record that names nobody is dropped, a twin is kept once, and one
// whose game a delete marked before it was stopped, or whose mark the memory
// holds deleted, is gone: the delete is finished. Two players whose names
// give one file name are told apart by the names their games hold; a game of
// an earlier version that either could own is given to neither. A file name
// is matched letter for letter, letter case included. Where several games
// could each be one player's, the memory tells which; where nothing tells,
// none is given, and the player is told. Games no player is led to are never
// removed nor written over by a guess, but kept as they are and told by
// their file names and the folder they lie in, unless their bytes are kept
// in a game a whole list leads to (a copy a rename left). A list found
// damaged is kept aside as it was by the save that follows, and the player
// told who is in the list, who came back by their game, who starts a new game
// and who could not be brought back. A player an earlier version was stopped
// while making (their name written, their saved game's name not yet) lost
// nothing: they are completed. A file the system would not let the store read
// is told with its cause.
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Log.h"
#include "core/base/Utf.h"
#include "core/files/FileSystem.h"
#include "core/files/VirtualFiles.h"
#include "core/graphics/MarkupChar.h"
#include "core/runtime/Platform.h"
#include "core/settings/Prefs.h"
#include "core/settings/PrefsDamagedFile.h"
#include "core/settings/StoredFileLink.h"
#include "core/settings/StringTable.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/PlayerFolderGames.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SavedGameFile.h"
#include "host/system/FileSystem.h"

struct CProfileManager::TPlayersCheck {
    TPlayerFolderGames folder;
    // Whether the folder was read: not when another copy holds it.
    bool folderRead = false;
    // The list could not be read whole.
    bool listDamaged = false;
    // The list could not be read whole, or was missing: a damaged game no
    // list leads to is then its player's too.
    bool listLost = false;
    // A record was mended, dropped as damaged, or the current player was
    // none.
    bool recordsDamaged = false;
    // Where the games given to a player by the check are.
    std::set<std::string> given;
    // Games of the folder that could each be one player's, written at one
    // moment, so that nothing tells which is theirs: given to none.
    std::set<std::string> tied;
    // Where the copies a rename left were, removed.
    std::set<std::string> removed;
    // Players given, of games that could each be theirs, the one the memory
    // knows as their game.
    std::set<std::string> chosenKnown;
    // Games no player is led to or made of: those of deleted players (their
    // copies included), and another home's.
    std::vector<TFolderGame> deletedGames;
    std::vector<TFolderGame> otherHomes;
    // Names the list held more than once, kept once.
    std::vector<TString> twins;
    // Players whose game was a link to another's game, and where it led.
    std::vector<TString> linkedPlayers, linkTargets;
    // Players who came back by a game of an earlier version under a name its
    // file name gives, in which "_" may stand for what their name had.
    std::vector<TString> namedByFile;
    // A record was led off a game that names another player, to a new one.
    bool ledOff = false;
    // The players an earlier version was stopped while making.
    std::set<std::string> completed;
    // The players led to, or taken back with, a game no list led to.
    std::vector<TString> found;
    // The players of records beyond the ten.
    std::vector<TString> beyondTen;
    // The players of games no list leads to, for whom the list had no room.
    std::vector<TString> noRoom;
    // Games of an earlier version that more than one player could own, and
    // those players.
    std::vector<TString> unsureGames;
    std::vector<TString> unsureNames;
};

namespace {

// A name the new-player page could have made: UTF-8 it can take, no
// control character, at most as many characters as the field takes.
bool IsTypeableName(const TString& name)
{
    const int characters = PrintableCharacterCount(name);
    return characters > 0 && characters <= CProfileManager::kMaxNameLength;
}

bool SameText(const TString& a, const TString& b) { return std::strcmp(a.CStr(), b.CStr()) == 0; }

// The number's own decimal form.
bool IsDecimal(const TString& text, int32_t value) { return SameText(TString::Format("%d", value), text); }

void AddOnce(std::vector<TString>& list, const TString& item)
{
    if (std::none_of(list.begin(), list.end(), [&](const TString& held) { return SameText(held, item); }))
        list.push_back(item);
}

// Whether the game is a copy a rename left of the game that stays: its
// bytes, with the name it holds made that game's, are that game's bytes.
bool IsRenamesCopy(const TFolderGame& game, const TFolderGame& stays)
{
    std::vector<uint8_t> bytes, kept;
    SavedGame saved;
    TString error;
    if (ReadWholeFile(game.location, bytes).outcome != EFileReading::Whole ||
        ReadWholeFile(stays.location, kept).outcome != EFileReading::Whole ||
        !DecodeSavedGame(bytes.data(), bytes.size(), saved, error) || !saved.owner)
        return false;
    saved.owner->playerName = stays.playerName;
    return EncodeSavedGame(saved) == kept;
}

// A game of the folder as the player is told of it: its file name and the
// name it holds.
TString GameAndName(const TFolderGame& game) { return game.fileName + " (" + game.playerName + ")"; }

}  // namespace

TString CProfileManager::GameMarkOf(int32_t user) { return mPrefs->GetUserString("GameMark", TString(), user); }

bool CProfileManager::IsPlayersOwnGame(int32_t user, const TFolderGame& game)
{
    if (!game.nameWritten)
        return IsPlayerFileNameOf(game.fileName, GetUserName(user));
    const TString mark = GameMarkOf(user);
    return SameText(game.playerName, GetUserName(user)) &&
           (mark.Length() == 0 || game.gameMark.Length() == 0 || SameText(mark, game.gameMark));
}

bool CProfileManager::IsCutShortNewPlayer(int32_t user)
{
    return IsTypeableName(GetUserName(user)) && SaveFileNameOf(user).Length() == 0;
}

std::set<std::string> CProfileManager::HeldLocations(const TPlayersCheck& check)
{
    std::vector<TString> others = mPrefs->GetValuesInEveryList("SaveFileName");
    std::set<std::string> held;
    for (int32_t user = 0; user < GetNumUsers(); ++user) {
        const TString file = SaveFileNameOf(user);
        const auto inOthers =
            std::find_if(others.begin(), others.end(), [&](const TString& other) { return SameText(other, file); });
        if (inOthers != others.end())
            others.erase(inOthers);
        const TFolderGame* game = check.folder.Find(file);
        if (game && (!game->nameWritten || SameText(game->playerName, GetUserName(user))))
            held.insert(game->location.CStr());
    }
    // The records of other lists, whose players are not this list's.
    for (const TString& file : others)
        if (file.Length() > 0)
            held.insert(PlayerFolderLocation(file).CStr());
    return held;
}

std::set<std::string> CProfileManager::HeldMarks(const TPlayersCheck& check, const std::set<std::string>& held)
{
    std::set<std::string> marks;
    for (const TFolderGame& game : check.folder.Games())
        if (game.gameMark.Length() > 0 && (held.count(game.location.CStr()) || check.given.count(game.location.CStr())))
            marks.insert(game.gameMark.CStr());
    return marks;
}

std::vector<const TFolderGame*> CProfileManager::GamesOf(const TString& name, const TString& mark, TPlayersCheck& check)
{
    std::vector<TString> names;
    for (int32_t other = 0; other < GetNumUsers() && other < kMaxPlayers; ++other)
        names.push_back(GetUserName(other));
    const std::set<std::string> held = HeldLocations(check);
    const std::set<std::string> marks = HeldMarks(check, held);
    std::vector<const TFolderGame*> games;
    for (const TFolderGame& game : check.folder.Games()) {
        const std::string location = game.location.CStr();
        if (held.count(location) || check.given.count(location) || check.tied.count(location) ||
            (game.gameMark.Length() > 0 && marks.count(game.gameMark.CStr())) ||
            (mark.Length() > 0 && game.gameMark.Length() > 0 && !SameText(mark, game.gameMark)))
            continue;
        if (TPlayerFolderGames::IsGameOf(game, name, names)) {
            games.push_back(&game);
        } else if (!game.nameWritten && IsPlayerFileNameOf(game.fileName, name)) {
            // A game of an earlier version that another name gives too.
            AddOnce(check.unsureGames, game.fileName);
            for (const TString& other : names)
                if (IsPlayerFileNameOf(game.fileName, other))
                    AddOnce(check.unsureNames, other);
            TraceLog("ERROR: the saved game \"%s\" is in no list of players, and more than one player's name gives "
                     "its file name; it is given to none of them",
                     game.fileName.CStr());
        }
    }
    // A damaged game is theirs only while no whole one is.
    if (std::any_of(games.begin(), games.end(), [](const TFolderGame* game) { return game->whole; }))
        games.erase(std::remove_if(games.begin(), games.end(), [](const TFolderGame* game) { return !game->whole; }),
                    games.end());
    return games;
}

std::optional<TFolderGame> CProfileManager::WaitingGameOf(const TString& name, std::vector<TString>& tiedGames)
{
    if (!MayUseFolder())
        return std::nullopt;
    TPlayersCheck check;
    ReadFolder(check);
    std::vector<const TFolderGame*> games = GamesOf(name, TString(), check);
    games.erase(std::remove_if(games.begin(), games.end(), [](const TFolderGame* game) { return !game->whole; }),
                games.end());
    const TFolderGame* waiting = TPlayerFolderGames::KnownOf(games, mMemory);
    if (!waiting) {
        for (const TFolderGame* game : games)
            tiedGames.push_back(game->fileName);
        return std::nullopt;
    }
    return *waiting;
}

bool CProfileManager::LeadToUnlistedGame(int32_t user, TPlayersCheck& check)
{
    const TString name = GetUserName(user);
    const std::vector<const TFolderGame*> games = GamesOf(name, GameMarkOf(user), check);
    const TFolderGame* game = TPlayerFolderGames::KnownOf(games, mMemory);
    if (!game) {
        for (const TFolderGame* tied : games)
            check.tied.insert(tied->location.CStr());
        return false;
    }
    if (games.size() > 1)
        check.chosenKnown.insert(name.CStr());
    mPrefs->SetUserString("SaveFileName", game->fileName, user, false);
    check.given.insert(game->location.CStr());
    return true;
}

CProfileManager::ERecordCheck CProfileManager::CheckRecord(int32_t user, TPlayersCheck& check)
{
    const TString name = GetUserName(user);
    const TString file = SaveFileNameOf(user);
    const TFolderGame* game = check.folder.Find(file);
    const TString location = PlayerFolderLocation(file);
    const TString linkTarget = location.Length() > 0 ? LinkTargetAt(location) : TString();
    const auto isAt = [&](const std::vector<TFolderGame>& games) {
        return std::any_of(games.begin(), games.end(),
                           [&](const TFolderGame& aside) { return SameText(aside.fileName, file); });
    };
    // A list of before a rename, put back: the memory knows the player's
    // game under their new name, where no game of theirs is at the old one.
    const TPlayersMemory::TMark* known = mMemory.Find(GameMarkOf(user));
    const TFolderGame* renamed = known && !known->deleted && IsTypeableName(name) &&
                                         !SameText(known->playerName, name) && !SameText(known->fileName, file)
                                     ? check.folder.Find(known->fileName)
                                     : nullptr;
    if (renamed && (!game || !IsPlayersOwnGame(user, *game)) && renamed->nameWritten &&
        SameText(renamed->playerName, known->playerName) && SameText(renamed->gameMark, known->mark) &&
        IsTypeableName(known->playerName) && !IsNameInUse(known->playerName)) {
        TraceLog("ERROR: player %d (\"%s\") of the players' file was renamed \"%s\", whose game \"%s\" is theirs", user,
                 name.CStr(), known->playerName.CStr(), known->fileName.CStr());
        mPrefs->SetUserString("name", known->playerName, user, false);
        mPrefs->SetUserString("SaveFileName", known->fileName, user, false);
        check.given.insert(renamed->location.CStr());
        check.found.push_back(known->playerName);
        return ERecordCheck::Led;
    }
    // A damaged list's mark is not believed over the game that names them.
    if (check.listDamaged && game && game->nameWritten && SameText(game->playerName, name) &&
        game->gameMark.Length() > 0 && !SameText(game->gameMark, GameMarkOf(user)))
        mPrefs->SetUserString("GameMark", game->gameMark, user, false);
    // Another home's game of their name, a game of no player here, or a
    // link to another player's game, at the name their record gives: not
    // theirs, and no damage of the list.
    const bool notTheirs = game ? game->nameWritten && !IsPlayersOwnGame(user, *game) &&
                                      (SameText(game->playerName, name) || linkTarget.Length() > 0)
                                : isAt(check.otherHomes) || isAt(check.deletedGames);
    if (IsTypeableName(name) && notTheirs) {
        TraceLog("ERROR: player %d (\"%s\") of the players' file names the saved game \"%s\", which is not theirs "
                 "(another mark, or another player's)",
                 user, name.CStr(), file.CStr());
        if (game && linkTarget.Length() > 0) {
            check.linkedPlayers.push_back(name);
            check.linkTargets.push_back(linkTarget);
        }
        if (LeadToUnlistedGame(user, check)) {
            check.found.push_back(name);
            return ERecordCheck::Led;
        }
        return LeadToNewGame(user, check);
    }
    const bool fileIsName =
        game && game->nameWritten ? SameText(game->playerName, name) : IsPlayerFileNameOf(file, name);
    if (IsTypeableName(name) && fileIsName) {
        // A game in the folder, or none to be found: a new player who has
        // not saved yet keeps their record as it is.
        if (game || !check.folderRead)
            return ERecordCheck::Whole;
        if (LeadToUnlistedGame(user, check)) {
            TraceLog("ERROR: player %d (\"%s\") of the players' file names the saved game \"%s\", which is not in "
                     "the folder; their game \"%s\" is",
                     user, name.CStr(), file.CStr(), SaveFileNameOf(user).CStr());
            check.found.push_back(name);
            return ERecordCheck::Led;
        }
        // Another's file answers for the name (the same but for letter
        // case): their new game goes under a name of its own.
        if (IsOnlyFileAt(PlayerFolderLocation(file)))
            return ERecordCheck::Whole;
        TraceLog("ERROR: player %d (\"%s\") of the players' file names the saved game \"%s\", which is not in the "
                 "folder, where another file differs from that name only in letter case; a new game of theirs is "
                 "kept under a name of its own",
                 user, name.CStr(), file.CStr());
        return LeadToNewGame(user, check);
    }
    // The name was lost or changed: the saved game holds it, when the game
    // is there and no other player names it or is named so.
    const std::vector<TString> files = mPrefs->GetValuesInEveryList("SaveFileName");
    const auto namings =
        std::count_if(files.begin(), files.end(), [&](const TString& other) { return SameText(other, file); });
    if (game && namings == 1 && IsTypeableName(game->playerName) && !IsNameInUse(game->playerName)) {
        TraceLog("ERROR: player %d of the players' file has lost their name; it is read from their saved game \"%s\"",
                 user, file.CStr());
        mPrefs->SetUserString("name", game->playerName, user, false);
        return ERecordCheck::Mended;
    }
    if (!IsTypeableName(name)) {
        TraceLog("ERROR: player %d of the players' file is not whole (%s); dropped", user,
                 name.Length() == 0 ? "no name" : "a name no player could type");
        return ERecordCheck::Dropped;
    }
    // The saved game's name was lost or changed: the game is found by the
    // player's name. Without one, a player
    // who has a name alone in a whole file is one an earlier version was
    // stopped while making.
    if (check.folderRead && LeadToUnlistedGame(user, check)) {
        TraceLog("ERROR: player %d of the players' file (\"%s\") has lost their saved game's name, or it leads to "
                 "another's game; their game \"%s\" is found by their name",
                 user, name.CStr(), SaveFileNameOf(user).CStr());
        return ERecordCheck::Mended;
    }
    if (IsCutShortNewPlayer(user) && !mPrefs->IsKeepingLoadedFile()) {
        TraceLog("Player %d of the players' file has a name but no saved game's name: made by a program stopped "
                 "before it was done; kept as a new player with an empty game",
                 user);
        CompleteNewPlayer(user, user);
        check.completed.insert(GetUserName(user).CStr());
        return ERecordCheck::Completed;
    }
    TraceLog("ERROR: player %d of the players' file (\"%s\") has %s, and no game of theirs is in the folder; kept as a "
             "new player with an empty game",
             user, name.CStr(), file.Length() == 0 ? "no saved game's name" : "a saved game that is not the name's");
    mPrefs->SetUserString("SaveFileName", TString(), user, false);
    CompleteNewPlayer(user, user);
    return ERecordCheck::Mended;
}

CProfileManager::ERecordCheck CProfileManager::LeadToNewGame(int32_t user, TPlayersCheck& check)
{
    mPrefs->SetUserString("SaveFileName", TString(), user, false);
    CompleteNewPlayer(user, user);
    check.ledOff = true;
    return ERecordCheck::Led;
}

int32_t CProfileManager::ListedPlayerOf(const TFolderGame& game)
{
    for (int32_t user = 0; user < GetNumUsers(); ++user)
        if (game.nameWritten ? SameText(GetUserName(user), game.playerName)
                             : IsPlayerFileNameOf(game.fileName, GetUserName(user)))
            return user;
    return -1;
}

void CProfileManager::TakeBackUnlistedGames(TPlayersCheck& check)
{
    // A player's games, and the states of one game (the games of one
    // mark), could each be the one to take back: only the one saved last
    // is, and a game that carries the mark of one taken back, or names a
    // player taken back, is not taken back as a player of its own. Taken
    // back in the order of their file names.
    for (;;) {
        const std::set<std::string> held = HeldLocations(check);
        const std::set<std::string> marks = HeldMarks(check, held);
        std::vector<const TFolderGame*> games;
        std::set<std::string> wholeOwners;
        for (const TFolderGame& game : check.folder.Games()) {
            const std::string location = game.location.CStr();
            if ((!game.whole && !check.listLost) || held.count(location) || check.given.count(location) ||
                (game.gameMark.Length() > 0 && marks.count(game.gameMark.CStr())) || !IsTypeableName(game.playerName) ||
                ListedPlayerOf(game) >= 0)
                continue;
            // A damaged game is its player's only while no whole one is
            // (whole games come first).
            if (game.whole)
                wholeOwners.insert(game.playerName.CStr());
            else if (wholeOwners.count(game.playerName.CStr()))
                continue;
            if (!check.tied.count(location))
                games.push_back(&game);
        }
        if (games.empty())
            return;
        if (GetNumUsers() >= kMaxPlayers) {
            std::set<std::string> named;
            for (const TFolderGame* left : games) {
                TraceLog("ERROR: the saved game \"%s\" of \"%s\" is in no list of players, which is full; left as it "
                         "is",
                         left->fileName.CStr(), left->playerName.CStr());
                if (named.insert(left->playerName.CStr()).second)
                    check.noRoom.push_back(left->playerName);
            }
            return;
        }
        // The games each could be in place of, by player and by mark.
        std::map<std::string, std::vector<const TFolderGame*>> byOwner, byMark;
        for (const TFolderGame* game : games) {
            byOwner[game->playerName.CStr()].push_back(game);
            if (game->gameMark.Length() > 0)
                byMark[game->gameMark.CStr()].push_back(game);
        }
        for (const TFolderGame* game : games) {
            std::set<const TFolderGame*> rivalSet(byOwner[game->playerName.CStr()].begin(),
                                                  byOwner[game->playerName.CStr()].end());
            if (game->gameMark.Length() > 0)
                rivalSet.insert(byMark[game->gameMark.CStr()].begin(), byMark[game->gameMark.CStr()].end());
            const std::vector<const TFolderGame*> rivals(rivalSet.begin(), rivalSet.end());
            const TFolderGame* known = TPlayerFolderGames::KnownOf(rivals, mMemory);
            if (!known) {
                // Nothing tells which is the player's, so none is.
                for (const TFolderGame* tied : rivals) {
                    TraceLog("ERROR: the saved game \"%s\" of \"%s\" is in no list of players, and nothing tells "
                             "whether it or another that could be the same player's is theirs; given to none",
                             tied->fileName.CStr(), tied->playerName.CStr());
                    check.tied.insert(tied->location.CStr());
                }
                break;
            }
            // Taken back in place of its rivals: the one the memory knows.
            game = known;
            const int32_t user = GetNumUsers();
            TraceLog("ERROR: the saved game \"%s\"%s is in no list of players; \"%s\" is taken back as player %d",
                     game->fileName.CStr(), game->whole ? "" : " (damaged)", game->playerName.CStr(), user);
            mPrefs->SetUserString("name", game->playerName, user, false);
            mPrefs->SetUserString("SaveFileName", game->fileName, user, false);
            mPrefs->SetUserString("GameMark", game->gameMark, user, false);
            CompleteNewPlayer(user, user);
            check.given.insert(game->location.CStr());
            check.found.push_back(game->playerName);
            if (rivals.size() > 1)
                check.chosenKnown.insert(game->playerName.CStr());
            if (!game->nameWritten && game->playerName.FindChar('_') >= 0)
                check.namedByFile.push_back(game->playerName);
            break;
        }
    }
}

void CProfileManager::RemoveRenamesLeftovers(TPlayersCheck& check)
{
    // Only a whole list tells which of the two names is the player's.
    if (check.listLost)
        return;
    const std::set<std::string> held = HeldLocations(check);
    for (const TFolderGame& game : check.folder.Games()) {
        if (!game.whole || !game.nameWritten || game.gameMark.Length() == 0 || held.count(game.location.CStr()) ||
            check.given.count(game.location.CStr()) || LinkTargetAt(game.location).Length() > 0)
            continue;
        const auto stays =
            std::find_if(check.folder.Games().begin(), check.folder.Games().end(), [&](const auto& kept) {
                return kept.whole && kept.nameWritten && SameText(kept.gameMark, game.gameMark) &&
                       !SameText(kept.playerName, game.playerName) && held.count(kept.location.CStr()) > 0 &&
                       mPrefs->FileHolds("SaveFileName", kept.fileName);
            });
        if (stays == check.folder.Games().end() || !IsRenamesCopy(game, *stays))
            continue;
        TraceLog("The saved game \"%s\" is a copy a rename left of the game \"%s\", which the list names and holds "
                 "the same but for the player's name; removed",
                 game.fileName.CStr(), stays->fileName.CStr());
        if (HostFiles().Remove(game.location.CStr()))
            check.removed.insert(game.location.CStr());
    }
}

void CProfileManager::CheckPlayers()
{
    TPlayersCheck check;
    // A list the system refused may hold every player: nothing is taken
    // back over it, as nothing is saved in this run.
    check.folderRead = MayUseFolder() && mPrefs->GetRefusalCause().Length() == 0;
    if (check.folderRead)
        ReadFolder(check);
    check.listDamaged = mPrefs->IsKeepingLoadedFile();
    check.listLost = check.listDamaged || mPrefs->IsListMissing();
    const int32_t count = GetNumUsers();
    enum class EKept { Yes, Dropped, Deleted, Twin };
    std::vector<EKept> kept(size_t(count), EKept::Yes);
    const std::vector<bool> twins = TwinRecords(check);
    // The menu lists ten: a player beyond them could never be chosen. A
    // file may hold a thousand such records, so they are told in one line.
    if (count > kMaxPlayers)
        TraceLog("ERROR: the players' file holds %d beyond the list's %d players; dropped", count - kMaxPlayers,
                 kMaxPlayers);
    bool completed = false;
    for (int32_t user = 0; user < count; ++user) {
        if (user >= kMaxPlayers) {
            if (IsTypeableName(GetUserName(user)))
                check.beyondTen.push_back(GetUserName(user));
            kept[size_t(user)] = EKept::Dropped;
            continue;
        }
        if (IsDeletedRecord(user, check)) {
            TraceLog("Player %d (\"%s\") was deleted; the delete is finished", user, GetUserName(user).CStr());
            FinishDelete(user, check);
            kept[size_t(user)] = EKept::Deleted;
            continue;
        }
        if (twins[size_t(user)]) {
            TraceLog("ERROR: player %d (\"%s\") of the players' file is there twice; kept once", user,
                     GetUserName(user).CStr());
            AddOnce(check.twins, GetUserName(user));
            kept[size_t(user)] = EKept::Twin;
            continue;
        }
        const ERecordCheck result = CheckRecord(user, check);
        kept[size_t(user)] = result == ERecordCheck::Dropped ? EKept::Dropped : EKept::Yes;
        completed = completed || result == ERecordCheck::Completed;
        check.recordsDamaged =
            check.recordsDamaged || result == ERecordCheck::Mended || result == ERecordCheck::Dropped;
    }
    const int32_t keptCount = int32_t(std::count(kept.begin(), kept.end(), EKept::Yes));
    // The current player's number among the records kept; one who is none
    // becomes the first player, so that the game saves for someone, and so
    // does one whose delete was finished.
    const TString currentText = mPrefs->GetUserString("curuser", "-1", -1);
    const int32_t current = currentText.ToInt();
    int32_t mendedCurrent = keptCount > 0 ? 0 : -1;
    const bool inList = IsDecimal(currentText, current) && current >= 0 && current < count;
    if (IsDecimal(currentText, current) && current == -1) {
        mendedCurrent = -1;
    } else if (inList && kept[size_t(current)] == EKept::Yes) {
        mendedCurrent = int32_t(std::count(kept.begin(), kept.begin() + current, EKept::Yes));
    } else if (inList && kept[size_t(current)] == EKept::Twin) {
        // The twin kept stands in for the one current.
        const TString name = GetUserName(current);
        for (int32_t user = 0, index = 0; user < count; ++user) {
            if (kept[size_t(user)] != EKept::Yes)
                continue;
            if (SameText(GetUserName(user), name))
                mendedCurrent = index;
            ++index;
        }
    } else if (!inList || kept[size_t(current)] != EKept::Deleted) {
        TraceLog("ERROR: the current player \"%.32s\" of the players' file is none; player %d is current",
                 currentText.CStr(), mendedCurrent);
        check.recordsDamaged = true;
    }
    const bool keepAside = check.listDamaged || check.recordsDamaged || count > kMaxPlayers;
    if (keepAside)
        mPrefs->KeepLoadedFileAside();
    // A player's values that damage moved into the common record lead
    // nowhere, and are not written back.
    if (check.listDamaged || check.recordsDamaged) {
        mPrefs->RemoveUserValue("name", -1);
        mPrefs->RemoveUserValue("SaveFileName", -1);
    }
    const bool dropped = keptCount < count;
    if (dropped || check.recordsDamaged) {
        for (int32_t user = count - 1; user >= 0; --user)
            if (kept[size_t(user)] != EKept::Yes)
                mPrefs->DeleteUser(user);
        mPrefs->SetUserInt("curuser", mendedCurrent, -1, false);
    }
    if (check.folderRead) {
        TakeBackUnlistedGames(check);
        if (mPrefs->GetUserInt("curuser", -1, -1) == -1 && GetNumUsers() > 0)
            mPrefs->SetUserInt("curuser", 0, -1, false);
        RemoveRenamesLeftovers(check);
    }
    const bool marked = check.folderRead && RememberMarks(check);
    // A home's first start with a memory knows no other home's games from
    // its own: the marks it finds are taken as its own, as they were before,
    // each with its file only where it is the one game of its mark.
    if (check.folderRead && !mMemory.IsKnown()) {
        std::map<std::string, int> games;
        for (const TFolderGame& game : check.folder.Games())
            ++games[game.gameMark.CStr()];
        for (const TFolderGame& game : check.folder.Games())
            if (!mMemory.Find(game.gameMark))
                mMemory.Remember(game.gameMark, game.playerName,
                                 games[game.gameMark.CStr()] == 1 && !check.tied.count(game.location.CStr())
                                     ? game.fileName
                                     : TString());
    }
    const bool changed = completed || keepAside || dropped || check.ledOff || !check.found.empty() || marked ||
                         mPrefs->GetCopyReadForMissingFile().Length() > 0;
    const bool saved = !changed || SaveStore();
    // Only once the list no longer names their players.
    if (saved)
        check.folder.RemoveDeleteMarks();
    std::set<std::string> told;
    TellCheckedPlayers(check, saved, told);
    if (check.folderRead && saved) {
        mMemory.SetTold(std::move(told));
        SaveMemory();
    }
}

void CProfileManager::FinishDelete(int32_t user, TPlayersCheck& check)
{
    const TString file = SaveFileNameOf(user), mark = GameMarkOf(user);
    auto& games = check.deletedGames;
    const auto game = std::find_if(games.begin(), games.end(), [&](const TFolderGame& aside) {
        return SameText(aside.fileName, file) && (aside.gameMark.Length() == 0 || SameText(aside.gameMark, mark));
    });
    if (game != games.end() && check.folder.MarkDeleted(*game))
        games.erase(game);
}

void CProfileManager::ReadFolder(TPlayersCheck& check)
{
    check.folder = TPlayerFolderGames::Read();
    check.deletedGames = check.folder.SetAside([&](const TFolderGame& game) {
        return game.gameMark.Length() > 0 ? mMemory.IsDeletedMark(game.gameMark) : mMemory.IsDeletedFile(game.fileName);
    });
    // Without a memory, a game of a mark no list holds may still be one of
    // this home's the list lost.
    if (!mMemory.IsKnown())
        return;
    const std::vector<TString> listed = mPrefs->GetValuesInEveryList("GameMark");
    check.otherHomes = check.folder.SetAside([&](const TFolderGame& game) {
        return game.gameMark.Length() > 0 && !mMemory.Find(game.gameMark) &&
               std::none_of(listed.begin(), listed.end(),
                            [&](const TString& mark) { return SameText(mark, game.gameMark); });
    });
}

bool CProfileManager::IsDeletedRecord(int32_t user, const TPlayersCheck& check)
{
    const TString file = SaveFileNameOf(user);
    return check.folder.IsMarkedDeleted(file) || mMemory.IsDeletedMark(GameMarkOf(user)) ||
           (file.Length() > 0 && mMemory.IsDeletedFile(file));
}

std::vector<bool> CProfileManager::TwinRecords(const TPlayersCheck& check)
{
    const int32_t count = std::min(GetNumUsers(), kMaxPlayers);
    std::vector<bool> twins(size_t(GetNumUsers()), false);
    // The records whose game is theirs are looked at first: of twins, the
    // one that leads to their game stays.
    std::vector<int32_t> order;
    for (int32_t user = 0; user < count; ++user)
        if (IsTypeableName(GetUserName(user)) && !IsDeletedRecord(user, check))
            order.push_back(user);
    std::stable_partition(order.begin(), order.end(), [&](int32_t user) {
        const TFolderGame* game = check.folder.Find(SaveFileNameOf(user));
        return game && game->whole && IsPlayersOwnGame(user, *game);
    });
    std::set<std::string> names;
    for (int32_t user : order)
        if (!names.insert(GetUserName(user).CStr()).second)
            twins[size_t(user)] = true;
    return twins;
}

bool CProfileManager::RememberMarks(const TPlayersCheck& check)
{
    bool changed = false;
    for (int32_t user = 0; user < GetNumUsers(); ++user) {
        TString mark = GameMarkOf(user);
        if (mark.Length() == 0) {
            // A list of an earlier layout: the mark of their game, or a new
            // one for a game that has none yet.
            const TFolderGame* game = check.folder.Find(SaveFileNameOf(user));
            mark =
                game && game->gameMark.Length() > 0 && IsPlayersOwnGame(user, *game) ? game->gameMark : NewGameMark();
            changed = mPrefs->SetUserString("GameMark", mark, user, false) || changed;
        }
        mMemory.Remember(mark, GetUserName(user), SaveFileNameOf(user));
    }
    return changed;
}

void CProfileManager::TellCheckedPlayers(const TPlayersCheck& check, bool saved, std::set<std::string>& told)
{
    std::vector<TString> names, withoutGame, withoutGameKeys;
    for (int32_t user = 0; user < GetNumUsers(); ++user) {
        names.push_back(GetUserName(user));
        // Nothing at all at their game's name (a file the system refuses
        // is told as it is read); a player an earlier version was stopped
        // while making never had a game.
        const TString location = PlayerFolderLocation(SaveFileNameOf(user));
        if (check.folderRead && !check.completed.count(GetUserName(user).CStr()) &&
            (location.Length() == 0 ||
             (!HostFiles().Access(location.CStr(), ACCESS_EXISTS) && LinkTargetAt(location).Length() == 0))) {
            withoutGame.push_back(GetUserName(user));
            withoutGameKeys.push_back(GetUserName(user) + "\n" + SaveFileNameOf(user));
        }
    }
    const TString kept = mPrefs->GetKeptFileName();
    const bool mended = check.listDamaged || check.recordsDamaged;
    if (mended && !saved) {
        // The mended list was not written: the next start reads the damaged
        // one again.
        TellPlayer("notice_players_damaged_unsaved", QuoteMarkup(mPrefs->GetLocation()), NameList(names));
    } else if (mended && kept.Length() > 0) {
        if (names.empty())
            TellPlayer("notice_players_damaged_none", QuoteMarkup(kept));
        else
            TellPlayer("notice_players_damaged", QuoteMarkup(kept), NameList(names));
    } else if (!check.found.empty()) {
        TellPlayer("notice_players_found", NameList(check.found), QuoteMarkup(GetUserDataFolder()));
    }
    if (!check.twins.empty())
        TellPlayer("notice_players_twins", NameList(check.twins));
    for (size_t i = 0; i < check.linkedPlayers.size(); ++i)
        TellPlayer("notice_savedgame_link_other", QuoteMarkup(check.linkedPlayers[i]),
                   QuoteMarkup(check.linkTargets[i]));
    if (!check.namedByFile.empty())
        TellPlayer("notice_players_named_by_file", NameList(check.namedByFile));
    // Whatever the list was, a player it leads to no game of theirs starts
    // anew; one another list made may have their game elsewhere.
    if (!withoutGame.empty())
        TellStanding(told, "notice_players_without_game", withoutGame, TString(), withoutGameKeys);
    if (mPrefs->GetCopyReadForMissingFile().Length() > 0)
        TellPlayer("notice_players_from_copy", QuoteMarkup(mPrefs->GetLocation()),
                   QuoteMarkup(mPrefs->GetCopyReadForMissingFile()));
    if (!check.beyondTen.empty())
        TellPlayer("notice_players_not_back", NameList(check.beyondTen), QuoteMarkup(GetUserDataFolder()));
    if (!check.noRoom.empty())
        TellStanding(told, "notice_players_no_room", check.noRoom, QuoteMarkup(GetUserDataFolder()));
    if (!check.unsureGames.empty())
        TellStanding(told, "notice_players_unsure", check.unsureGames, NameList(check.unsureNames));
    if (check.folderRead)
        TellGamesKept(check, told);
    if (mPrefs->GetRefusalCause().Length() > 0)
        TellPlayer("notice_players_refused", QuoteMarkup(mPrefs->GetLocation()),
                   QuoteMarkup(mPrefs->GetRefusalCause()));
    if (mPrefs->GetLinkTarget().Length() > 0)
        TellPlayer("notice_players_link", QuoteMarkup(mPrefs->GetLocation()), QuoteMarkup(mPrefs->GetLinkTarget()));
}

std::vector<TString> CProfileManager::NotToldBefore(std::set<std::string>& told, const std::string& label,
                                                    const std::vector<TString>& items, const std::vector<TString>& keys)
{
    std::vector<TString> fresh;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string thing = label + '\n' + (i < keys.size() ? keys[i] : items[i]).CStr();
        told.insert(thing);
        if (!mMemory.WasTold(thing))
            fresh.push_back(items[i]);
    }
    return fresh;
}

void CProfileManager::TellStanding(std::set<std::string>& told, const char* label, const std::vector<TString>& items,
                                   const TString& arg2, const std::vector<TString>& keys)
{
    const std::vector<TString> fresh = NotToldBefore(told, label, items, keys);
    if (!fresh.empty())
        TellPlayer(label, NameList(fresh), arg2);
}

void CProfileManager::TellGamesKept(const TPlayersCheck& check, std::set<std::string>& told)
{
    const std::set<std::string> held = HeldLocations(check);
    std::vector<std::vector<TString>> others(static_cast<size_t>(GetNumUsers()));
    std::vector<TString> unheldNames, unplaced;
    std::set<std::string> unsure, noRoom;
    for (const TString& file : check.unsureGames)
        unsure.insert(file.CStr());
    for (const TString& name : check.noRoom)
        noRoom.insert(name.CStr());
    for (const TFolderGame& game : check.folder.Games()) {
        const std::string location = game.location.CStr();
        if (held.count(location) || check.removed.count(location) || unsure.count(game.fileName.CStr()))
            continue;
        // Of theirs only when it carries their name and their mark.
        const int32_t owner = ListedPlayerOf(game);
        const bool theirs = owner >= 0 && game.nameWritten && game.gameMark.Length() > 0 &&
                            SameText(game.gameMark, GameMarkOf(owner)) && check.folder.Find(SaveFileNameOf(owner)) &&
                            !check.tied.count(location);
        if (theirs)
            others[size_t(owner)].push_back(game.fileName);
        else if (owner < 0 && game.whole && !IsTypeableName(game.playerName))
            unheldNames.push_back(GameAndName(game));
        else if (owner >= 0 || !noRoom.count(game.playerName.CStr()))
            unplaced.push_back(game.fileName);
    }
    const TString folder = QuoteMarkup(GetUserDataFolder());
    for (int32_t user = 0; user < GetNumUsers(); ++user) {
        if (others[size_t(user)].empty())
            continue;
        const char* choice =
            check.chosenKnown.count(GetUserName(user).CStr()) ? "notice_goes_on_known" : "notice_goes_on_listed";
        const std::vector<TString> fresh = NotToldBefore(
            told, "notice_players_other_games\n" + std::string(GetUserName(user).CStr()), others[size_t(user)]);
        if (!fresh.empty())
            TellPlayer("notice_players_other_games",
                       Words(choice, QuoteMarkup(GetUserName(user)), QuoteMarkup(SaveFileNameOf(user))),
                       Words("notice_games_in_folder", NameList(fresh), folder));
    }
    if (!unheldNames.empty())
        TellStanding(told, "notice_players_names_unheld", unheldNames, folder);
    if (!unplaced.empty())
        TellStanding(told, "notice_players_games_unplaced", unplaced, folder);
    std::vector<TString> deleted, otherHomes;
    for (const TFolderGame& game : check.deletedGames)
        deleted.push_back(game.fileName);
    for (const TFolderGame& game : check.otherHomes)
        otherHomes.push_back(game.fileName);
    if (!deleted.empty())
        TellStanding(told, "notice_players_deleted_games", deleted, folder);
    if (!otherHomes.empty())
        TellStanding(told, "notice_players_other_homes", otherHomes, folder);
}
