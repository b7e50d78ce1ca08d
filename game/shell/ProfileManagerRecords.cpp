// The players' records as the store is read at the start: a record that is
// not whole, one beyond the list's ten, or a current player who is none,
// would show blank plates, take another player's saved game, never be
// reached or grow the list at the first write. They are
// dropped, and the file as it was is kept aside by the save that follows.
// A player an earlier version was stopped while making (their name written,
// their saved game's name not yet) lost nothing: they are completed. A file
// the system would not let the store read is told with its cause.
#include <cstring>
#include <vector>

#include "core/base/Log.h"
#include "core/base/Utf.h"
#include "core/graphics/MarkupChar.h"
#include "core/settings/Prefs.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/ProfileManager.h"

namespace {

// A name the new-player page could have made: UTF-8 it can take, no
// control character, at most as many characters as the field takes.
bool IsTypeableName(const TString& name)
{
    const char* text = name.CStr();
    const int length = name.Length();
    int characters = 0;
    for (int at = 0; at < length; ++characters) {
        if (characters == CProfileManager::kMaxNameLength)
            return false;
        const uint32_t codePoint = DecodeUtf8Char(text + at);
        char encoded[4];
        const int size = codePoint < 0x20 || codePoint == 0x7F ? 0 : EncodeUtf8Char(codePoint, encoded);
        if (size == 0 || size > length - at || std::memcmp(encoded, text + at, size_t(size)) != 0)
            return false;
        at += size;
    }
    return characters > 0;
}

// The number's own decimal form.
bool IsDecimal(const TString& text, int32_t value)
{
    return std::strcmp(TString::Format("%d", value).CStr(), text.CStr()) == 0;
}

}  // namespace

bool CProfileManager::IsCutShortNewPlayer(int32_t user)
{
    const TString name = GetUserName(user);
    return name.Length() > 0 && IsTypeableName(name) && SaveFileNameOf(user).Length() == 0;
}

const char* CProfileManager::RecordFault(int32_t user)
{
    const TString name = GetUserName(user);
    if (name.Length() == 0)
        return "no name";
    if (!IsTypeableName(name))
        return "a name no player could type";
    if (!IsPlayerFileNameOf(SaveFileNameOf(user), name))
        return "a saved game that is not the name's";
    return nullptr;
}

void CProfileManager::CheckPlayers()
{
    const int32_t count = GetNumUsers();
    std::vector<bool> whole(size_t(count), true);
    int32_t wholeCount = 0;
    // The menu lists ten: a player beyond them could never be chosen. A
    // file may hold a thousand such records, so they are told in one line.
    if (count > kMaxPlayers)
        TraceLog("ERROR: the players' file holds %d beyond the list's %d players; dropped", count - kMaxPlayers,
                 kMaxPlayers);
    bool completed = false;
    for (int32_t user = 0; user < count; ++user) {
        if (user >= kMaxPlayers) {
            whole[size_t(user)] = false;
        } else if (IsCutShortNewPlayer(user)) {
            TraceLog("Player %d of the players' file has a name but no saved game's name: made by a program stopped "
                     "before it was done; kept as a new player with an empty game",
                     user);
            CompleteNewPlayer(user, user);
            completed = true;
            ++wholeCount;
        } else if (const char* fault = RecordFault(user)) {
            TraceLog("ERROR: player %d of the players' file is not whole (%s); dropped", user, fault);
            whole[size_t(user)] = false;
        } else {
            ++wholeCount;
        }
    }
    // The current player's number among the whole records; one who is none
    // becomes the first player, so that the game saves for someone.
    const TString currentText = mPrefs->GetUserString("curuser", "-1", -1);
    const int32_t current = currentText.ToInt();
    const bool isNumber = IsDecimal(currentText, current);
    bool currentFound = isNumber && current == -1;
    int32_t mended = -1;
    if (isNumber && current >= 0 && current < count && whole[size_t(current)]) {
        currentFound = true;
        mended = 0;
        for (int32_t user = 0; user < current; ++user)
            mended += whole[size_t(user)] ? 1 : 0;
    } else if (!currentFound) {
        mended = wholeCount > 0 ? 0 : -1;
        TraceLog("ERROR: the current player \"%.32s\" of the players' file is none; player %d is current",
                 currentText.CStr(), mended);
    }
    if (wholeCount < count || !currentFound) {
        mPrefs->KeepLoadedFileAside();
        for (int32_t user = count - 1; user >= 0; --user)
            if (!whole[size_t(user)])
                mPrefs->DeleteUser(user);
        mPrefs->SetUserInt("curuser", mended, -1, false);
    }
    if (completed || mPrefs->IsKeepingLoadedFile())
        SaveStore();
    if (mPrefs->GetKeptFileName().Length() > 0)
        TellPlayer("notice_players_damaged", QuoteMarkup(mPrefs->GetKeptFileName()));
    if (mPrefs->GetRefusalCause().Length() > 0)
        TellPlayer("notice_players_refused", QuoteMarkup(mPrefs->GetLocation()),
                   QuoteMarkup(mPrefs->GetRefusalCause()));
    if (mPrefs->GetLinkTarget().Length() > 0)
        TellPlayer("notice_players_link", QuoteMarkup(mPrefs->GetLocation()), QuoteMarkup(mPrefs->GetLinkTarget()));
}
