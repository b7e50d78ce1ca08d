// The player's saved game: the progress keys, the scenario records kept
// between saves, both inventories and the screen to resume at.
#include <algorithm>
#include <cerrno>

#include "core/base/Log.h"
#include "core/files/VirtualFiles.h"
#include "core/graphics/MarkupChar.h"
#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/settings/Prefs.h"
#include "core/settings/PrefsDamagedFile.h"
#include "core/settings/StoredFileLink.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/PlayerFolderGames.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SavedGameFile.h"
#include "game/shell/ScreenTable.h"

namespace {

const ScenarioRecord* FindById(const std::vector<ScenarioRecord>& records, int32_t id)
{
    const auto found = std::find_if(records.begin(), records.end(), [id](const auto& r) { return r.id == id; });
    return found == records.end() ? nullptr : &*found;
}

// A screen a saved game can name: none (-1), or a screen the game builds
// other than the main menu. Any other (a screen since taken out, or a file
// edited by hand) would leave "Resume" doing nothing: the player goes on from
// the chapter map, which shows the chapter their keys have reached.
bool IsResumable(int32_t id)
{
    const TScreenRow* row = id == -1 ? nullptr : FindScreenRow(id);
    return id == -1 || (row && row->script && row->kind != TScreenKind::Menu);
}

}  // namespace

void CProfileManager::GatherScenarioStates()
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    std::vector<ScenarioRecord> old;
    old.swap(mScenarioRecords);
    std::vector<ScenarioRecord> fresh;
    for (size_t i = 0; CGameScenario* scenario = game->GetScenario(i); ++i)
        fresh.push_back(RecordOf(*scenario));
    for (ScenarioRecord& record : old) {
        const ScenarioRecord* current = FindById(fresh, record.id);
        mScenarioRecords.push_back(current ? *current : std::move(record));
    }
    for (const ScenarioRecord& record : fresh) {
        if (!FindById(old, record.id))
            mScenarioRecords.push_back(record);
    }
}

int32_t CProfileManager::FindScenarioRecord(int32_t id)
{
    const ScenarioRecord* record = FindById(mScenarioRecords, id);
    return record ? int32_t(record - mScenarioRecords.data()) : -1;
}

void CProfileManager::RestoreScenarioState(int32_t id)
{
    CGameMain* game = CGameMain::GetInstance();
    CGameScenario* scenario = game ? game->SelectScenario(id) : nullptr;
    const int32_t index = FindScenarioRecord(id);
    if (!scenario || index < 0)
        return;
    const ScenarioRecord& record = mScenarioRecords[size_t(index)];
    // A record made before the scene table changed may hold fewer states
    // than the scenario has items: the others keep their loaded state.
    const size_t count = std::min(record.items.size(), scenario->mItems.size());
    for (size_t k = 0; k < count; ++k) {
        CGameItem& item = *scenario->mItems[k];
        const ItemStateRecord& saved = record.items[k];
        item.listFade = 101.0f;
        item.state = saved.state;
        item.inScene = saved.inScene;
        item.notListed = saved.notListed;
        item.picked = saved.picked;
        item.flying = saved.flying;
        if (item.state == CGameItem::kStateBox && item.inScene == 1)
            scenario->ResetItem(&item);
    }
    scenario->mFoundCount = record.foundCount;
    scenario->mSavedCounter = record.savedCounter;
    scenario->mHuntTotal = record.huntTotal;
    if (record.helpShown && scenario->mHelp)
        scenario->mHelp->shown = scenario->mHelp->read = true;
    scenario->ProcessClick();
}

void CProfileManager::WriteSavedGame(int32_t user)
{
    GatherScenarioStates();
    const TString file = SaveFileNameOf(user);
    // A folder another copy holds is told by the platform, once.
    if (file.Length() == 0 || !MayUseFolder())
        return;
    // A game the players' file does not name would lead nowhere at the next
    // start: the player's record could not be saved (a file refused, a
    // damaged one that could not be kept aside, a full disk), and the player
    // was told that their game cannot be saved.
    if (!mPrefs->FileHolds("SaveFileName", file)) {
        if (mUnnamedGames.insert(file.CStr()).second)
            TraceLog("The saved game \"%s\" is not written: the players' file does not name it", file.CStr());
        TellSaveFailed(mPrefs->GetSaveFailure());
        return;
    }
    // Not through another file that answers for the name.
    const TString location = PlayerFolderLocation(file);
    const TString path = IsOnlyFileAt(location) ? location : TString();
    if (path.Length() == 0 || mUnwritableFiles.count(path.CStr())) {
        TraceLog("The saved game \"%s\" is not written", file.CStr());
        // A file left alone was told of when it was read.
        if (path.Length() == 0)
            TellSaveFailed(SystemCause(location.Length() == 0 ? ENOENT : EEXIST));
        return;
    }
    // A new game's mark goes into the memory and the list before the game:
    // no start takes the game for another home's.
    if (GameMarkOf(user).Length() == 0 && mGameMark.Length() > 0) {
        mMemory.Remember(mGameMark, GetUserName(user), file);
        SaveMemory();
        mPrefs->SetUserString("GameMark", mGameMark, user, false);
        SaveStore();
    }
    SavedGame saved;
    saved.owner = SavedGameOwner{GetUserName(user), mGameMark};
    TGameState* state = TGameState::GetInstance();
    for (const TString& key : mSavedKeys)
        saved.keys.emplace_back(key, state ? state->GetState(key) : TString());
    saved.records = mScenarioRecords;
    if (CGameMain* game = CGameMain::GetInstance()) {
        for (size_t i = 0; const CGameItem* item = game->GetInventoryItem(i); ++i)
            saved.inventory.push_back(SavedItemOf(*item));
        for (size_t i = 0; const CGameItem* item = game->GetMiniInventoryItem(i); ++i)
            saved.miniInventory.push_back(SavedItemOf(*item));
        const int32_t resumed = game->GetResumedActualScreenID();
        saved.screen = resumed == -1 ? game->GetLastScreen() : resumed;
        // Closed on the chapter map before any scene (the letter just read):
        // the game goes on from the map rather than offering only a new game.
        if (saved.screen == -1 && game->GetActualScreen() == ScreenId(EScreen::ChapterMap))
            saved.screen = ScreenId(EScreen::ChapterMap);
        saved.screenAgain = saved.screen;
        saved.hintCharge = game->GetHintCharge();
    }
    if (!ReplaceStoredFile(path, EncodeSavedGame(saved)))
        TellSaveFailed(SystemCause(errno));
}

std::vector<uint8_t> CProfileManager::GameRenamed(const std::vector<uint8_t>& bytes, const TString& name)
{
    SavedGame saved;
    TString error;
    if (!DecodeSavedGame(bytes.data(), bytes.size(), saved, error))
        return bytes;
    saved.owner = SavedGameOwner{name, saved.owner ? saved.owner->gameMark : mGameMark};
    return EncodeSavedGame(saved);
}

TString CProfileManager::NewGameMark()
{
    uint8_t guid[16] = {};
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform || !platform->CreateGuid(guid))
        return TString();
    TString mark;
    for (uint8_t byte : guid)
        mark += TString::Format("%02x", byte);
    return mark;
}

bool CProfileManager::ReadPlayerGame(int32_t user, SavedGame& saved)
{
    const TString location = PlayerFolderLocation(SaveFileNameOf(user));
    // Another file that answers for the name is another's game.
    const TString path = IsOnlyFileAt(location) ? location : TString();
    // Left alone for the rest of the run once it could not be used; in a
    // folder another copy holds, the games are that copy's.
    if (path.Length() == 0 || mUnwritableFiles.count(path.CStr()) || !MayUseFolder())
        return false;
    std::vector<uint8_t> bytes;
    const TFileReading reading = ReadWholeFile(path, bytes);
    TString error;
    switch (reading.outcome) {
    case EFileReading::Missing:  // the player has not saved a game
        return false;
    case EFileReading::Refused:
        LeaveRefusedSavedGame(user, path, RefusalCause(reading));
        return false;
    case EFileReading::Oversized:
        error = "it is too large to be a saved game";
        break;
    case EFileReading::Whole:
        if (DecodeSavedGame(bytes.data(), bytes.size(), saved, error)) {
            if (reading.linkTarget.Length() > 0)
                TellSavedGameLink(user, path, reading.linkTarget);
            return true;
        }
        break;
    }
    KeepSavedGameAside(user, path, error);
    return false;
}

// The system would not let the game read it: its bytes may be the player's
// whole game, so it is neither moved nor written over in this run.
void CProfileManager::LeaveRefusedSavedGame(int32_t user, const TString& path, const TString& cause)
{
    TraceLog("ERROR: the saved game \"%s\" could not be read (%s); it is left as it is, and not written over in this "
             "run",
             path.CStr(), cause.CStr());
    mUnwritableFiles.insert(path.CStr());
    TellPlayer("notice_savedgame_refused", QuoteMarkup(GetUserName(user)), QuoteMarkup(cause));
}

// Read through a link: the next save keeps the link beside the file it
// writes in its place, and what the link leads to stays as it was.
void CProfileManager::TellSavedGameLink(int32_t user, const TString& path, const TString& target)
{
    TraceLog("The saved game \"%s\" is a link to \"%s\"; it is read there, and saved in the game's own folder from "
             "now on",
             path.CStr(), target.CStr());
    TellPlayer("notice_savedgame_link", QuoteMarkup(GetUserName(user)), QuoteMarkup(target));
}

void CProfileManager::KeepSavedGameAside(int32_t user, const TString& path, const TString& error)
{
    const TString keptAs = MoveDamagedFileAside(path);
    if (keptAs.Length() == 0) {
        TraceLog("ERROR: the saved game \"%s\" is damaged (%s); it is not read, and not written over", path.CStr(),
                 error.CStr());
        mUnwritableFiles.insert(path.CStr());
        TellSaveFailed(SystemCause(errno));
        return;
    }
    TraceLog("ERROR: the saved game \"%s\" is damaged (%s); it is not read, and kept as \"%s\"", path.CStr(),
             error.CStr(), keptAs.CStr());
    TellPlayer("notice_savedgame_damaged", QuoteMarkup(GetUserName(user)), QuoteMarkup(keptAs));
}

void CProfileManager::StartNewGame()
{
    // A new game's keys, no scenario, empty inventories, no screen.
    if (CGameMain* game = CGameMain::GetInstance()) {
        game->InitPreferences();
        game->SetResumedActualScreenID(-1);
    }
}

void CProfileManager::ReadSavedGame(int32_t user)
{
    ClearScenarioRecords();
    // Nothing of the game in play stays with the player: what their file
    // holds is taken over a new game, and without a file that can be read
    // the new game is theirs.
    StartNewGame();
    // The list keeps the player's mark: a new game of theirs carries it too.
    mGameMark = GameMarkOf(user);
    if (mGameMark.Length() == 0)
        mGameMark = NewGameMark();
    SavedGame saved;
    if (!ReadPlayerGame(user, saved))
        return;
    if (saved.owner && saved.owner->gameMark.Length() > 0 && GameMarkOf(user).Length() == 0)
        mGameMark = saved.owner->gameMark;
    if (TGameState* state = TGameState::GetInstance()) {
        for (const auto& [key, value] : saved.keys)
            state->SetState(key, value);
    }
    mScenarioRecords = std::move(saved.records);
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    for (const SavedItem& item : saved.inventory)
        game->AppendInventoryItem(ItemOfSaved(item));
    for (const SavedItem& item : saved.miniInventory)
        game->AppendMiniInventoryItem(ItemOfSaved(item));
    // The file holds the screen twice, and both name the same one as a rule:
    // one read, one line.
    const bool screenKnown = IsResumable(saved.screen), againKnown = IsResumable(saved.screenAgain);
    if (!screenKnown || !againKnown)
        TraceLog("The saved game names the screen %d, which the game does not have; it goes on from the chapter map",
                 screenKnown ? saved.screenAgain : saved.screen);
    const int32_t chapterMap = ScreenId(EScreen::ChapterMap);
    game->SetActualScreen(screenKnown ? saved.screen : chapterMap);
    game->SetResumedActualScreenID(againKnown ? saved.screenAgain : chapterMap);
    // A file written before it kept the charge leaves the meter full, as a
    // new game's; one edited by hand cannot overfill it.
    game->SetHintCharge(
        std::clamp(saved.hintCharge.value_or(CGameMain::kFullHintCharge), 0.0f, CGameMain::kFullHintCharge));
    // A game in progress has been past the chapter map, whose screens offer
    // the travel map; the scenes that leave the button as they find it would
    // otherwise strand a player resumed straight into them. (The chapter map
    // takes it away again by itself.)
    game->SetMapAvailable(true);
}
