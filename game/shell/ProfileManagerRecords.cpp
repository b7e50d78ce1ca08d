// The players' records as the store is read at the start. A record beyond
// the list's ten, or a current player who is none, would never be reached
// or grow the list at the first write. A record damaged in itself keeps its
// player wherever the player's saved game tells who they are: a name lost
// is read back from the saved game's name, a saved game's name lost or
// changed is found again among the games no list leads to, by the player's
// name; only a player with no game to be found starts anew. A record that
// names nobody is dropped. Once the list is found damaged, the games no
// list leads to are their players' again, each taken back by its name.
// The file as it was is kept aside by the save that follows, and the player
// told who is in the list and who could not be brought back.
// A player an earlier version was stopped while making (their name written,
// their saved game's name not yet) lost nothing: they are completed. A file
// the system would not let the store read is told with its cause.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "core/base/Log.h"
#include "core/base/Utf.h"
#include "core/files/FileSystem.h"
#include "core/files/VirtualFiles.h"
#include "core/graphics/MarkupChar.h"
#include "core/settings/Prefs.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UnlistedSavedGames.h"
#include "host/system/FileSystem.h"

namespace {

// A name the new-player page could have made: UTF-8 it can take, no
// control character, at most as many characters as the field takes.
bool IsTypeableName(const TString& name)
{
    const int characters = PrintableCharacterCount(name);
    return characters > 0 && characters <= CProfileManager::kMaxNameLength;
}

// The number's own decimal form.
bool IsDecimal(const TString& text, int32_t value)
{
    return std::strcmp(TString::Format("%d", value).CStr(), text.CStr()) == 0;
}

bool SavedGameIsThere(const TString& fileName)
{
    const TString location = ResolvePath("user:" + fileName, false);
    return location.Length() > 0 && HostFiles().Access(location.CStr(), ACCESS_EXISTS);
}

// The names, each quoted for the text markup, joined by commas.
TString NameList(const std::vector<TString>& names)
{
    TString list;
    for (const TString& name : names)
        list += (list.Length() > 0 ? ", " : "") + QuoteMarkup(name);
    return list;
}

}  // namespace

bool CProfileManager::IsCutShortNewPlayer(int32_t user)
{
    return IsTypeableName(GetUserName(user)) && SaveFileNameOf(user).Length() == 0;
}

CProfileManager::ERecordCheck CProfileManager::CheckRecord(int32_t user, TUnlisted& unlisted)
{
    const TString name = GetUserName(user);
    const TString file = SaveFileNameOf(user);
    if (IsTypeableName(name) && IsPlayerFileNameOf(file, name))
        return ERecordCheck::Whole;
    // The name was lost or changed: the saved game's name holds it, when
    // the game is there and no other player names it.
    const TString fromFile = PlayerNameOfFile(file);
    const std::vector<TString> files = mPrefs->GetValuesInEveryList("SaveFileName");
    const auto namings = std::count_if(
        files.begin(), files.end(), [&](const TString& other) { return std::strcmp(other.CStr(), file.CStr()) == 0; });
    if (IsTypeableName(fromFile) && SavedGameIsThere(file) && namings == 1) {
        TraceLog("ERROR: player %d of the players' file has lost their name; it is read from their saved game \"%s\"",
                 user, file.CStr());
        mPrefs->SetUserString("name", fromFile, user, false);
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
    if (!unlisted)
        unlisted = FindUnlistedSavedGames(files);
    for (auto game = unlisted->begin(); game != unlisted->end(); ++game) {
        if (!IsPlayerFileNameOf(game->fileName, name))
            continue;
        TraceLog("ERROR: player %d of the players' file (\"%s\") has lost their saved game's name; their game \"%s\" "
                 "is found by their name",
                 user, name.CStr(), game->fileName.CStr());
        mPrefs->SetUserString("SaveFileName", game->fileName, user, false);
        unlisted->erase(game);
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

void CProfileManager::TakeBackUnlistedGames(const std::vector<TUnlistedSavedGame>& games, std::vector<TString>& notBack)
{
    for (const TUnlistedSavedGame& game : games) {
        // An older game of a player in the list, left by a program stopped
        // while it deleted it, is no player of its own.
        if (!IsTypeableName(game.playerName) || IsNameInUse(game.playerName))
            continue;
        const int32_t user = GetNumUsers();
        if (user >= kMaxPlayers) {
            TraceLog("ERROR: the saved game \"%s\" of \"%s\" is in no list of players, which is full; left as it is",
                     game.fileName.CStr(), game.playerName.CStr());
            // A record beyond the ten may have named them already.
            if (std::find(notBack.begin(), notBack.end(), game.playerName) == notBack.end())
                notBack.push_back(game.playerName);
            continue;
        }
        TraceLog("ERROR: the saved game \"%s\"%s is in no list of players; \"%s\" is taken back as player %d",
                 game.fileName.CStr(), game.whole ? "" : " (damaged)", game.playerName.CStr(), user);
        mPrefs->SetUserString("name", game.playerName, user, false);
        mPrefs->SetUserString("SaveFileName", game.fileName, user, false);
        CompleteNewPlayer(user, user);
    }
}

void CProfileManager::CheckPlayers()
{
    const int32_t count = GetNumUsers();
    std::vector<bool> whole(size_t(count), true);
    int32_t wholeCount = 0;
    TUnlisted unlisted;
    if (mPrefs->IsKeepingLoadedFile())
        unlisted = FindUnlistedSavedGames(mPrefs->GetValuesInEveryList("SaveFileName"));
    std::vector<TString> notBack;
    // The menu lists ten: a player beyond them could never be chosen. A
    // file may hold a thousand such records, so they are told in one line.
    if (count > kMaxPlayers)
        TraceLog("ERROR: the players' file holds %d beyond the list's %d players; dropped", count - kMaxPlayers,
                 kMaxPlayers);
    bool completed = false, mended = false;
    for (int32_t user = 0; user < count; ++user) {
        ERecordCheck check = ERecordCheck::Dropped;
        if (user < kMaxPlayers)
            check = CheckRecord(user, unlisted);
        else if (IsTypeableName(GetUserName(user)))
            notBack.push_back(GetUserName(user));
        whole[size_t(user)] = check != ERecordCheck::Dropped;
        wholeCount += whole[size_t(user)] ? 1 : 0;
        completed = completed || check == ERecordCheck::Completed;
        mended = mended || check == ERecordCheck::Mended;
    }
    // The current player's number among the whole records; one who is none
    // becomes the first player, so that the game saves for someone.
    const TString currentText = mPrefs->GetUserString("curuser", "-1", -1);
    const int32_t current = currentText.ToInt();
    const bool isNumber = IsDecimal(currentText, current);
    bool currentFound = isNumber && current == -1;
    int32_t mendedCurrent = -1;
    if (isNumber && current >= 0 && current < count && whole[size_t(current)]) {
        currentFound = true;
        mendedCurrent = 0;
        for (int32_t user = 0; user < current; ++user)
            mendedCurrent += whole[size_t(user)] ? 1 : 0;
    } else if (!currentFound) {
        mendedCurrent = wholeCount > 0 ? 0 : -1;
        TraceLog("ERROR: the current player \"%.32s\" of the players' file is none; player %d is current",
                 currentText.CStr(), mendedCurrent);
    }
    if (mended || wholeCount < count || !currentFound) {
        mPrefs->KeepLoadedFileAside();
        for (int32_t user = count - 1; user >= 0; --user)
            if (!whole[size_t(user)])
                mPrefs->DeleteUser(user);
        mPrefs->SetUserInt("curuser", mendedCurrent, -1, false);
    }
    if (mPrefs->IsKeepingLoadedFile()) {
        if (!unlisted)
            unlisted = FindUnlistedSavedGames(mPrefs->GetValuesInEveryList("SaveFileName"));
        TakeBackUnlistedGames(*unlisted, notBack);
        if (mendedCurrent == -1 && GetNumUsers() > 0)
            mPrefs->SetUserInt("curuser", 0, -1, false);
    }
    if (completed || mPrefs->IsKeepingLoadedFile())
        SaveStore();
    TellCheckedPlayers(notBack);
}

void CProfileManager::TellCheckedPlayers(const std::vector<TString>& notBack)
{
    if (mPrefs->GetKeptFileName().Length() > 0) {
        std::vector<TString> names;
        for (int32_t user = 0; user < GetNumUsers(); ++user)
            names.push_back(GetUserName(user));
        if (names.empty())
            TellPlayer("notice_players_damaged_none", QuoteMarkup(mPrefs->GetKeptFileName()));
        else
            TellPlayer("notice_players_damaged", QuoteMarkup(mPrefs->GetKeptFileName()), NameList(names));
    }
    if (!notBack.empty())
        TellPlayer("notice_players_not_back", NameList(notBack), QuoteMarkup(GetUserDataFolder()));
    if (mPrefs->GetRefusalCause().Length() > 0)
        TellPlayer("notice_players_refused", QuoteMarkup(mPrefs->GetLocation()),
                   QuoteMarkup(mPrefs->GetRefusalCause()));
    if (mPrefs->GetLinkTarget().Length() > 0)
        TellPlayer("notice_players_link", QuoteMarkup(mPrefs->GetLocation()), QuoteMarkup(mPrefs->GetLinkTarget()));
}
