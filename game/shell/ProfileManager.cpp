#include "game/shell/ProfileManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "core/files/VirtualFiles.h"
#include "core/graphics/MarkupChar.h"
#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/script/ScriptQuote.h"
#include "core/settings/Config.h"
#include "core/settings/Prefs.h"
#include "core/settings/PrefsDamagedFile.h"
#include "core/settings/StoredFileLink.h"
#include "core/sound/SoundManagerInterface.h"
#include "core/windows/Screen.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/shell/FullScreenText.h"
#include "game/shell/GameMain.h"
#include "game/shell/GameSize.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/PlayerFolderGames.h"
#include "game/shell/StateNames.h"
#include "host/system/FileSystem.h"
#include "host/system/PathCase.h"

namespace {

CProfileManager* gProfileManager = nullptr;

// 4/3 as a float: only a wider desktop takes a wide full-screen mode.
constexpr float kGameAspect = 1.3333334f;
constexpr int32_t kSoundGroup = 1000;
constexpr int32_t kOtherSoundGroup = 0;
constexpr int32_t kMusicGroup = 1001;

}  // namespace

CProfileManager::CProfileManager()
    : mPrefs(std::make_unique<TPrefs>(true)), mLifeToken(std::make_shared<CProfileManager*>(this))
{
    mPrefs->LimitPlayers(kMaxPlayers);
    if (MayUseFolder())
        mMemory = TPlayersMemory::Read();
    CheckPlayers();
}

CProfileManager::~CProfileManager()
{
    if (gProfileManager == this)
        gProfileManager = nullptr;
}

CProfileManager* CProfileManager::GetInstance() { return gProfileManager; }

void CreateProfileManager()
{
    DestroyProfileManager();
    gProfileManager = new CProfileManager;
}

void DestroyProfileManager()
{
    delete gProfileManager;
    gProfileManager = nullptr;
}

int32_t CProfileManager::GetInt(const char* key, int32_t defaultValue, int32_t user)
{
    return mPrefs->GetUserInt(key, defaultValue, user);
}

void CProfileManager::SetInt(const char* key, int32_t value, int32_t user)
{
    if (mPrefs->SetUserInt(key, value, user, false))
        SaveStore();
}

void CProfileManager::SetString(const char* key, const TString& value, int32_t user)
{
    if (mPrefs->SetUserString(key, value, user, false))
        SaveStore();
}

bool CProfileManager::SaveStore()
{
    // Every write would fail, and the platform tells why in its own box.
    if (!MayUseFolder()) {
        mPrefs->StopWriting();
        return false;
    }
    if (!mPrefs->Save()) {
        TellSaveFailed(mPrefs->GetSaveFailure());
        return false;
    }
    // Saved, but nothing stands in for the list should it be damaged.
    if (mPrefs->GetCopyLeftOutCause().Length() > 0)
        TellPlayer("notice_players_no_copy", QuoteMarkup(mPrefs->GetCopyLeftOutCause()));
    return true;
}

bool CProfileManager::SaveMemory()
{
    // Nothing is written in a run whose list cannot be.
    if (!MayUseFolder() || mPrefs->GetRefusalCause().Length() > 0)
        return true;
    return mMemory.Save();
}

bool CProfileManager::MayUseFolder()
{
    TPlatform* platform = TPlatform::GetInstance();
    return !platform || platform->MayWriteUserDataFolder();
}

int32_t CProfileManager::GetCurrentUser()
{
    const int32_t user = GetInt("curuser", -1, -1);
    TString name = GetUserName(user);
    name.MakeLower();
    const bool developer = name.Find(kDeveloperAccess) >= 0;
    if (CGameMain* game = CGameMain::GetInstance()) {
        game->SetDeveloperMode(developer);
        if (!developer)
            game->SetOutlinesShown(false);
    }
    return user;
}

TString CProfileManager::GetCurrentUserName() { return GetUserName(GetInt("curuser", -1, -1)); }

TString CProfileManager::GetUserName(int32_t user) { return mPrefs->GetUserString("name", TString(), user); }

TString CProfileManager::SaveFileNameOf(int32_t user) { return mPrefs->GetUserString("SaveFileName", TString(), user); }

int32_t CProfileManager::GetNumUsers() { return mPrefs->GetNumUsers(); }

bool CProfileManager::IsNameInUse(const TString& name)
{
    for (int32_t user = 0; user < GetNumUsers(); ++user)
        if (GetUserName(user).Compare(name) == 0)
            return true;
    return false;
}

bool CProfileManager::IsFullScreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform && platform->IsFullScreen();
}

void CProfileManager::CreateNewUser(const TString& name)
{
    const int32_t user = GetNumUsers();
    if (user >= kMaxPlayers)
        return;
    const int32_t current = GetCurrentUser();
    // The record reaches the file whole, in one write: a program stopped
    // while the player is made leaves the players as they were, or the new
    // one whole.
    mPrefs->SetUserString("name", name, user, false);
    // A game that names them waits in the folder (the list had no room for
    // it, or lost them): they go on with it.
    std::vector<TString> tiedGames;
    const std::optional<TFolderGame> waiting = WaitingGameOf(name, tiedGames);
    TString mark;
    if (waiting) {
        TraceLog("The new player \"%s\" goes on with the saved game \"%s\", which names them and no list led to",
                 name.CStr(), waiting->fileName.CStr());
        mPrefs->SetUserString("SaveFileName", waiting->fileName, user, false);
        mark = waiting->gameMark;
        TellPlayer("notice_player_waiting_game", QuoteMarkup(name), QuoteMarkup(waiting->fileName));
    } else if (!tiedGames.empty()) {
        TellPlayer("notice_players_games_unplaced", NameList(tiedGames), QuoteMarkup(GetUserDataFolder()));
    }
    // A new game gets its mark with its first save.
    mPrefs->SetUserString("GameMark", mark, user, false);
    CompleteNewPlayer(user, current);
    mMemory.Remember(mark, name, SaveFileNameOf(user));
    SaveMemory();
    SaveStore();
    SetCurrentUser(user);
}

void CProfileManager::CompleteNewPlayer(int32_t user, int32_t soundsOf)
{
    auto keep = [this, user](const char* key, int32_t value, int32_t from) {
        mPrefs->SetUserInt(key, GetInt(key, value, from), user, false);
    };
    keep("soundlevel", 550, soundsOf);
    keep("musiclevel", 750, soundsOf);
    keep("soundoff", 0, soundsOf);
    keep("helpoff", 0, user);
    keep("customcursor", 1, user);
    keep("currScreen", -1, user);
    if (SaveFileNameOf(user).Length() > 0)
        return;
    mPrefs->SetUserString("SaveFileName", FreeSaveFileName(GetUserName(user)), user, false);
}

TString CProfileManager::FreeSaveFileName(const TString& name)
{
    TPlatform* platform = TPlatform::GetInstance();
    uint32_t timer = platform ? platform->GetTimer() : 0;
    const std::vector<TString> named = mPrefs->GetValuesInEveryList("SaveFileName");
    for (;; ++timer) {
        const TString file = PlayerFileName(name, timer);
        const TString location = PlayerFolderLocation(file);
        // A name that differs from a taken one only in letter case is taken:
        // the system would find one file by the other's name.
        const bool taken = std::any_of(named.begin(), named.end(), [&](const TString& other) {
            return EqualsIgnoringCase(other.CStr(), file.CStr());
        });
        if (!taken && !mMemory.IsDeletedFile(file) &&
            (location.Length() == 0 ||
             (!HostFiles().Access(location.CStr(), ACCESS_EXISTS) && LinkTargetAt(location).Length() == 0 &&
              !HostFiles().Access(DeleteMarkOf(location).CStr(), ACCESS_EXISTS))))
            return file;
    }
}

void CProfileManager::DeleteUser(int32_t)
{
    const int32_t user = GetCurrentUser();
    // Without a current player there is nothing to delete, and "user:" alone
    // names the whole player folder.
    if (user < 0)
        return;
    const TString file = SaveFileNameOf(user);
    // Only a name the game gives a saved game stays inside the folder, and
    // only the file of that name is theirs, not one that differs from it in
    // letter case.
    const TString location = PlayerNameOfFile(file).Length() > 0 ? PlayerFolderLocation(file) : TString();
    const TString path = IsOnlyFileAt(location) ? location : TString();
    const TString mark = path.Length() > 0 ? DeleteMarkOf(path) : TString();
    const bool marked =
        mark.Length() > 0 && (HostFiles().Access(path.CStr(), ACCESS_EXISTS) || LinkTargetAt(path).Length() > 0);
    // The delete is final once the memory holds it: no list put back and no
    // copy of their game brings the player back. Games of an earlier layout
    // that their name gives go with them.
    const TString name = GetUserName(user);
    mMemory.ForgetPlayer(GameMarkOf(user), name, file);
    const TPlayerFolderGames folder = TPlayerFolderGames::Read();
    for (const TFolderGame& game : folder.Games())
        if (!game.nameWritten && IsPlayerFileNameOf(game.fileName, name))
            mMemory.ForgetPlayer(TString(), name, game.fileName);
    if (!SaveMemory()) {
        const TString cause = SystemCause(errno);
        TraceLog("ERROR: the delete of \"%s\" could not be remembered (%s); the player is not deleted", name.CStr(),
                 cause.CStr());
        mMemory = TPlayersMemory::Read();
        TellSaveFailed(cause);
        return;
    }
    // The game is marked before the list lets go of its player: a program
    // stopped before the list is written leaves a mark by which the next
    // start finishes the delete, and the player never comes back alone or
    // with their game.
    if (marked && !HostFiles().Rename(path.CStr(), mark.CStr())) {
        const TString cause = SystemCause(errno);
        TraceLog("ERROR: the saved game \"%s\" could not be marked deleted (%s); the player is not deleted",
                 path.CStr(), cause.CStr());
        TellSaveFailed(cause);
        return;
    }
    EraseFileName("user:" + file);
    mPrefs->DeleteUser(user);
    // Nothing of the deleted player's game stays in play, nor is written:
    // their number now names the player after them. The player who becomes
    // current starts afresh from their own saved game, if any.
    mCurrentPlayersGameInPlay = false;
    if (CGameMain* game = CGameMain::GetInstance()) {
        game->InitPreferences();
        game->SetResumedActualScreenID(-1);
    }
    int32_t next = user - 1;
    if (next < 0)
        next = GetNumUsers() - 1;
    SetCurrentUser(next);
    // Only once the players' file no longer names the player.
    if (marked && !mPrefs->FileHolds("SaveFileName", file) && !HostFiles().Remove(mark.CStr()))
        TraceLog("ERROR: the deleted saved game \"%s\" could not be removed", mark.CStr());
}

void CProfileManager::ChangeCurrentUserName(const TString& name)
{
    const int32_t user = GetCurrentUser();
    if (user < 0)
        return;
    // The saved game's name is the player's: it is checked against the
    // name each time the players are read.
    const TString oldFile = SaveFileNameOf(user);
    const TString newFile = FreeSaveFileName(name);
    const TString oldLocation = PlayerFolderLocation(oldFile);
    const TString oldPath = IsOnlyFileAt(oldLocation) ? oldLocation : TString();
    const TString newPath = PlayerFolderLocation(newFile);
    // A new name that differs only in case may find the old file itself.
    const bool moves = oldPath.Length() > 0 && HostFiles().Access(oldPath.CStr(), ACCESS_EXISTS) &&
                       HostFiles().ResolvePath(newPath.CStr()) != HostFiles().ResolvePath(oldPath.CStr());
    std::vector<uint8_t> game;
    if (moves && (newPath.Length() == 0 || ReadWholeFile(oldPath, game).outcome != EFileReading::Whole ||
                  !ReplaceStoredFile(newPath, GameRenamed(game, name)))) {
        const TString cause = SystemCause(errno);
        TraceLog("The saved game \"%s\" could not take the new name (%s); the player keeps their name", oldFile.CStr(),
                 cause.CStr());
        TellSaveFailed(cause);
        return;
    }
    const TString oldName = GetUserName(user);
    mPrefs->SetUserString("name", name, user, false);
    mPrefs->SetUserString("SaveFileName", newFile, user, false);
    if (!mPrefs->Save()) {
        // No list names the copy: it goes, and the player keeps their name
        // and their game.
        TraceLog("The players' file could not take the new name; the player keeps their name");
        mPrefs->SetUserString("name", oldName, user, false);
        mPrefs->SetUserString("SaveFileName", oldFile, user, false);
        if (moves)
            HostFiles().Remove(newPath.CStr());
        TellSaveFailed(mPrefs->GetSaveFailure());
        return;
    }
    mMemory.Remember(GameMarkOf(user), name, newFile);
    SaveMemory();
    // A link at the old name goes the way the file there would, but is kept
    // beside it: what it leads to was read, never written.
    if (moves && KeepLinkAside(oldPath))
        HostFiles().Remove(oldPath.CStr());
}

void CProfileManager::SetCurrentUser(int32_t user)
{
    if (user >= GetNumUsers())
        return;
    // The player who leaves keeps what they played since their last save,
    // the scene they left for the menu included.
    if (mCurrentPlayersGameInPlay)
        SaveCurrentUserGame();
    mCurrentPlayersGameInPlay = false;
    SetInt("curuser", user, -1);
    if (user < 0)
        return;
    ApplySoundLevels();
    // The screens in play are the player's before: making the new player's
    // screen actual would store the last of them as the new player's.
    StartNewGame();
    LoadUserSettings(user);
    ReadSavedGame(user);
    mCurrentPlayersGameInPlay = true;
}

void CProfileManager::ApplySoundLevels()
{
    const int32_t user = GetCurrentUser();
    const float sound = static_cast<float>(GetInt("soundlevel", 750, user)) / 1000.0f;
    const float music = static_cast<float>(GetInt("musiclevel", 750, user)) / 1000.0f;
    const bool soundOff = GetInt("soundoff", 0, user) != 0;
    ISoundManager* manager = ISoundManager::GetInstance();
    if (!manager)
        return;
    manager->SetGroupVolume(kSoundGroup, sound);
    manager->SetGroupVolume(kOtherSoundGroup, sound);
    manager->SetGroupVolume(kMusicGroup, music);
    manager->SetVolume(soundOff ? 0.0f : 1.0f);
}

void CProfileManager::ApplyFullScreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    CGameMain* game = CGameMain::GetInstance();
    if (!platform || !game)
        return;
    CGameMain::TDisplayGeometry& display = game->GetDisplay();
    if (display.aspect > kGameAspect) {
        SetConfig("viewportscale", TString::Format("%.1f", display.aspect));
        platform->SetDisplayMode(display.width, display.height, true);
        display.extraWidth = display.width - kGameWidth;
        display.extraHeight = display.height - kGameHeight;
    } else {
        SetConfig("viewportscale", "1.33");
        platform->SetDisplayMode(kGameWidth, kGameHeight, true);
        display.extraWidth = 0;
        display.extraHeight = 0;
    }
    TWindowManager* manager = platform->GetWindowManager();
    TWindow* root = manager ? manager->GetRootWindow() : nullptr;
    if (!root)
        return;
    if (root->IsKindOf(TScreen::ClassId()))
        static_cast<TScreen*>(root)->SetClearAlways(true);
    root->MoveTo(display.extraWidth / 2, display.extraHeight / 2);
}

void CProfileManager::ApplyWindowed()
{
    TPlatform* platform = TPlatform::GetInstance();
    CGameMain* game = CGameMain::GetInstance();
    if (!platform || !game)
        return;
    CGameMain::TDisplayGeometry& display = game->GetDisplay();
    platform->SetDisplayMode(kGameWidth, kGameHeight, false);
    display.extraWidth = 0;
    display.extraHeight = 0;
    TWindowManager* manager = platform->GetWindowManager();
    if (TWindow* root = manager ? manager->GetRootWindow() : nullptr)
        root->MoveTo(display.windowX, display.windowY);
}

void CProfileManager::ApplyDisplaySettings()
{
    if (GetInt("fullscreen", 1, -1) == 1)
        ApplyFullScreen();
    else
        ApplyWindowed();
    ApplySoundLevels();
}

bool CProfileManager::ToggleFullScreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform)
        return false;
    const bool toFullScreen = !platform->IsFullScreen();
    bool accepted;
    if (toFullScreen) {
        accepted = platform->SetFullScreen(true);
        if (accepted) {
            SetInt("fullscreen", 1, -1);
            ApplyFullScreen();
            ApplyCursor();
        }
    } else {
        // The comma ends the number early: the scale reads as 1, which a
        // 1024 x 768 window needs.
        SetConfig("viewportscale", "1,33");
        ApplyWindowed();
        accepted = platform->SetFullScreen(false);
        if (accepted) {
            SetInt("fullscreen", 0, -1);
            ApplyCursor();
        }
    }
    if (!accepted)
        ShowFullScreenText(toFullScreen);
    ApplyCursor();
    return accepted;
}

bool CProfileManager::ShowCursor(int32_t custom)
{
    CGameMain* game = CGameMain::GetInstance();
    const TTexturePtr texture = game ? (custom ? game->GetCustomCursor() : game->GetPlainCursor()) : nullptr;
    if (!texture)
        return false;
    SetInt("customcursor", custom, GetCurrentUser());
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->SetCursor(texture, custom ? 20 : 1, custom ? 15 : 1, 1);
    return true;
}

void CProfileManager::ApplyCursor() { ShowCursor(GetInt("customcursor", 0, GetCurrentUser()) == 1 ? 1 : 0); }

void CProfileManager::ToggleCursor() { ShowCursor(GetInt("customcursor", 0, GetCurrentUser()) == 0 ? 1 : 0); }

void CProfileManager::LoadUserSettings(int32_t user)
{
    const int32_t screen = GetInt("currScreen", -1, user);
    const bool helpOff = GetInt("helpoff", 0, user) == 1;
    const bool custom = GetInt("customcursor", 0, user) == 1;
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    game->SetActualScreen(screen);
    game->SetHelpOff(helpOff);
    TPlatform* platform = TPlatform::GetInstance();
    if (custom && game->GetCustomCursor() && platform)
        platform->SetCursor(game->GetCustomCursor(), 20, 15, 1);
}

void CProfileManager::StoreCurrentScreen()
{
    if (CGameMain* game = CGameMain::GetInstance())
        SetInt("currScreen", game->GetLastScreen(), GetCurrentUser());
}

int32_t CProfileManager::GetPlayerCurrScreen()
{
    CGameMain* game = CGameMain::GetInstance();
    return game ? game->GetActualScreen() : -1;
}

void CProfileManager::SetPlayerChoices()
{
    const int32_t count = GetNumUsers();
    TString list("{");
    for (int32_t user = 0; user < count && user < kMaxPlayers; ++user)
        list += QuoteScriptString(GetUserName(user)) + ",";
    list += "}";
    const int32_t current = GetCurrentUser();
    TWindowManager* manager = TWindowManager::GetInstance();
    if (IWindowScriptHost* script = manager ? manager->GetScript() : nullptr)
        script->DoLuaString(TString::Format("UpdatePlayerChoices( %d, %d, ", current, count) + list + " )");
}

void CProfileManager::ToggleSoundMute()
{
    const int32_t user = GetCurrentUser();
    const int32_t soundOff = (GetInt("soundoff", 0, user) + 1) % 2;
    TGameState* state = TGameState::GetInstance();
    if (state)
        state->SetStateInt(StateName::Mute, soundOff);
    SetInt("soundoff", soundOff, user);
    if (ISoundManager* manager = ISoundManager::GetInstance())
        manager->SetVolume(state && state->QueryMuteGame() ? 0.0f : 1.0f);
}

void CProfileManager::ToggleHelp()
{
    const int32_t user = GetCurrentUser();
    const bool helpOff = GetInt("helpoff", 0, user) != 1;
    SetInt("helpoff", helpOff ? 1 : 0, user);
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetHelpOff(helpOff);
}

void CProfileManager::SaveCurrentUserGame() { WriteSavedGame(GetCurrentUser()); }
