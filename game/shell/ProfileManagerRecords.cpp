// The players' records as the store is read at the start, held against the
// saved games of the player folder at every start, whatever became of the
// list: a saved game names its player (one of an earlier version, by its
// file name), so a game no list leads to is taken back as its player while
// the list has room, and a player whose game the list does not lead to
// (an older copy of the list, another home's, a name lost) is led to it. A
// record beyond the list's ten, or a current player who is none, would
// never be reached or grow the list at the first write. A record damaged
// in itself keeps its player wherever the player's saved game tells who
// they are: a name lost is read back from the game, a saved game's name
// lost or changed is found again by the player's name; only a player with
// no game to be found starts anew. A record that names nobody is dropped,
// and so is one whose game a delete marked before it was stopped: the
// delete is finished. Two players whose names give one file name are told
// apart by the names their games hold; a game of an earlier version that
// either could own is given to neither. A list found damaged is kept aside
// as it was by the save that follows, and the player told who is in the
// list, who came back by their game and who could not be brought back.
// A player an earlier version was stopped while making (their name written,
// their saved game's name not yet) lost nothing: they are completed. A file
// the system would not let the store read is told with its cause.
#include <algorithm>
#include <cstring>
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
#include "core/settings/StringTable.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/PlayerFolderGames.h"
#include "game/shell/ProfileManager.h"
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

// Names told in one notice; the rest are counted.
constexpr size_t kNamesTold = 12;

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

// A text of the string table with one argument; the argument alone without
// the text.
TString Words(const char* label, const TString& arg)
{
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    return table && table->HasLabel(label) ? table->GetString(label, arg) : arg;
}

// The names, each quoted for the text markup, joined by commas; beyond the
// names told, the rest are counted, so that a box holds the words after
// them.
TString NameList(const std::vector<TString>& names)
{
    const size_t told = names.size() > kNamesTold ? kNamesTold - 1 : names.size();
    TString list;
    for (size_t i = 0; i < told; ++i)
        list += (i > 0 ? ", " : "") + QuoteMarkup(names[i]);
    if (told < names.size())
        list += ", " + QuoteMarkup(Words("notice_more_names", TString::Format("%zu", names.size() - told)));
    return list;
}

TString LocationOf(const TString& fileName) { return ResolvePath("user:" + fileName, false); }

// A copy a rename left of a game the list leads to: the same mark, under the
// player's other name. Only a whole game a record holds tells it.
bool IsRenamesLeftover(const TFolderGame& game, const TPlayerFolderGames& folder, const std::set<std::string>& listed)
{
    if (game.gameMark.Length() == 0)
        return false;
    return std::any_of(folder.Games().begin(), folder.Games().end(), [&](const TFolderGame& other) {
        return &other != &game && other.whole && SameText(other.gameMark, game.gameMark) &&
               listed.count(other.location.CStr()) > 0;
    });
}

}  // namespace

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
            held.insert(LocationOf(file).CStr());
    return held;
}

bool CProfileManager::LeadToUnlistedGame(int32_t user, TPlayersCheck& check)
{
    const TString name = GetUserName(user);
    std::vector<TString> names;
    for (int32_t other = 0; other < GetNumUsers() && other < kMaxPlayers; ++other)
        names.push_back(GetUserName(other));
    const std::set<std::string> listed = HeldLocations(check);
    for (const TFolderGame& game : check.folder.Games()) {
        const std::string location = game.location.CStr();
        if (listed.count(location) || check.given.count(location) || IsRenamesLeftover(game, check.folder, listed))
            continue;
        if (!TPlayerFolderGames::IsGameOf(game, name, names)) {
            // A game of an earlier version that another name gives too.
            if (!game.nameWritten && IsPlayerFileNameOf(game.fileName, name)) {
                AddOnce(check.unsureGames, game.fileName);
                for (const TString& other : names)
                    if (IsPlayerFileNameOf(game.fileName, other))
                        AddOnce(check.unsureNames, other);
                TraceLog("ERROR: the saved game \"%s\" is in no list of players, and more than one player's name "
                         "gives its file name; it is given to none of them",
                         game.fileName.CStr());
            }
            continue;
        }
        mPrefs->SetUserString("SaveFileName", game.fileName, user, false);
        check.given.insert(location);
        return true;
    }
    return false;
}

CProfileManager::ERecordCheck CProfileManager::CheckRecord(int32_t user, TPlayersCheck& check)
{
    const TString name = GetUserName(user);
    const TString file = SaveFileNameOf(user);
    const TFolderGame* game = check.folder.Find(file);
    const bool fileIsName =
        game && game->nameWritten ? SameText(game->playerName, name) : IsPlayerFileNameOf(file, name);
    if (IsTypeableName(name) && fileIsName) {
        // A game in the folder, or none to be found: a new player who has
        // not saved yet keeps their record as it is.
        if (game || !check.folderRead || !LeadToUnlistedGame(user, check))
            return ERecordCheck::Whole;
        TraceLog("ERROR: player %d (\"%s\") of the players' file names the saved game \"%s\", which is not in the "
                 "folder; their game \"%s\" is",
                 user, name.CStr(), file.CStr(), SaveFileNameOf(user).CStr());
        check.found.push_back(name);
        return ERecordCheck::Led;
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
    // player's name. Without one, a player who has a name alone in a whole
    // file is one an earlier version was stopped while making.
    if (check.folderRead && LeadToUnlistedGame(user, check)) {
        TraceLog("ERROR: player %d of the players' file (\"%s\") has lost their saved game's name; their game \"%s\" "
                 "is found by their name",
                 user, name.CStr(), SaveFileNameOf(user).CStr());
        return ERecordCheck::Mended;
    }
    if (IsCutShortNewPlayer(user) && !mPrefs->IsKeepingLoadedFile()) {
        TraceLog("Player %d of the players' file has a name but no saved game's name: made by a program stopped "
                 "before it was done; kept as a new player with an empty game",
                 user);
        CompleteNewPlayer(user, user);
        return ERecordCheck::Completed;
    }
    TraceLog("ERROR: player %d of the players' file (\"%s\") has %s, and no game of theirs is in the folder; kept as a "
             "new player with an empty game",
             user, name.CStr(), file.Length() == 0 ? "no saved game's name" : "a saved game that is not the name's");
    mPrefs->SetUserString("SaveFileName", TString(), user, false);
    CompleteNewPlayer(user, user);
    return ERecordCheck::Mended;
}

void CProfileManager::TakeBackUnlistedGames(TPlayersCheck& check)
{
    const std::set<std::string> listed = HeldLocations(check);
    for (const TFolderGame& game : check.folder.Games()) {
        const std::string location = game.location.CStr();
        if ((!game.whole && !check.listLost) || listed.count(location) || check.given.count(location) ||
            IsRenamesLeftover(game, check.folder, listed) || !IsTypeableName(game.playerName))
            continue;
        // An older game of a player in the list (a delete of an earlier
        // version stopped) is no player of its own; a game of an earlier
        // version is theirs by its file name.
        bool inList = false;
        for (int32_t user = 0; user < GetNumUsers() && !inList; ++user)
            inList = game.nameWritten ? SameText(GetUserName(user), game.playerName)
                                      : IsPlayerFileNameOf(game.fileName, GetUserName(user));
        if (inList)
            continue;
        const int32_t user = GetNumUsers();
        if (user >= kMaxPlayers) {
            TraceLog("ERROR: the saved game \"%s\" of \"%s\" is in no list of players, which is full; left as it is",
                     game.fileName.CStr(), game.playerName.CStr());
            AddOnce(check.noRoom, game.playerName);
            continue;
        }
        TraceLog("ERROR: the saved game \"%s\"%s is in no list of players; \"%s\" is taken back as player %d",
                 game.fileName.CStr(), game.whole ? "" : " (damaged)", game.playerName.CStr(), user);
        mPrefs->SetUserString("name", game.playerName, user, false);
        mPrefs->SetUserString("SaveFileName", game.fileName, user, false);
        CompleteNewPlayer(user, user);
        check.given.insert(location);
        check.found.push_back(game.playerName);
    }
}

void CProfileManager::RemoveRenamesLeftovers(const TPlayersCheck& check)
{
    const std::set<std::string> listed = HeldLocations(check);
    for (const TFolderGame& game : check.folder.Games()) {
        if (listed.count(game.location.CStr()) || !IsRenamesLeftover(game, check.folder, listed))
            continue;
        TraceLog("The saved game \"%s\" is a copy left by a rename of its player, whose game the list names; "
                 "removed",
                 game.fileName.CStr());
        HostFiles().Remove(game.location.CStr());
    }
}

void CProfileManager::CheckPlayers()
{
    TPlayersCheck check;
    // A list the system refused may hold every player: nothing is taken
    // back over it, as nothing is saved in this run.
    check.folderRead = MayUseFolder() && mPrefs->GetRefusalCause().Length() == 0;
    if (check.folderRead)
        check.folder = TPlayerFolderGames::Read();
    check.listDamaged = mPrefs->IsKeepingLoadedFile();
    check.listLost = check.listDamaged || mPrefs->IsListMissing();
    const int32_t count = GetNumUsers();
    enum class EKept { Yes, Dropped, Deleted };
    std::vector<EKept> kept(size_t(count), EKept::Yes);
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
        if (check.folder.IsMarkedDeleted(SaveFileNameOf(user))) {
            TraceLog("Player %d (\"%s\") was being deleted when the game stopped; the delete is finished", user,
                     GetUserName(user).CStr());
            kept[size_t(user)] = EKept::Deleted;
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
    const bool changed =
        completed || keepAside || dropped || !check.found.empty() || mPrefs->GetCopyReadForMissingFile().Length() > 0;
    const bool saved = !changed || SaveStore();
    // Only once the list no longer names their players.
    if (saved)
        check.folder.RemoveDeleteMarks();
    TellCheckedPlayers(check, saved);
}

void CProfileManager::TellCheckedPlayers(const TPlayersCheck& check, bool saved)
{
    std::vector<TString> names, withoutGame;
    for (int32_t user = 0; user < GetNumUsers(); ++user) {
        names.push_back(GetUserName(user));
        if (check.folderRead && !check.folder.Find(SaveFileNameOf(user)))
            withoutGame.push_back(GetUserName(user));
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
    // A player of a mended list may be one another list made, whose game
    // is elsewhere: they are not told as mended with their game.
    if (mended && !withoutGame.empty())
        TellPlayer("notice_players_without_game", NameList(withoutGame));
    if (mPrefs->GetCopyReadForMissingFile().Length() > 0)
        TellPlayer("notice_players_from_copy", QuoteMarkup(mPrefs->GetLocation()),
                   QuoteMarkup(mPrefs->GetCopyReadForMissingFile()));
    if (!check.beyondTen.empty())
        TellPlayer("notice_players_not_back", NameList(check.beyondTen), QuoteMarkup(GetUserDataFolder()));
    if (!check.noRoom.empty())
        TellPlayer("notice_players_no_room", NameList(check.noRoom), QuoteMarkup(GetUserDataFolder()));
    if (!check.unsureGames.empty())
        TellPlayer("notice_players_unsure", NameList(check.unsureGames), NameList(check.unsureNames));
    if (mPrefs->GetRefusalCause().Length() > 0)
        TellPlayer("notice_players_refused", QuoteMarkup(mPrefs->GetLocation()),
                   QuoteMarkup(mPrefs->GetRefusalCause()));
    if (mPrefs->GetLinkTarget().Length() > 0)
        TellPlayer("notice_players_link", QuoteMarkup(mPrefs->GetLocation()), QuoteMarkup(mPrefs->GetLinkTarget()));
}
