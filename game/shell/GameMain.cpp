/*
 * Keeps the state that outlasts a single window: the actual and last screen ids, the loaded
 * scenarios, the notes and the flags beside them. A screen change has two halves: SetActualScreen
 * moves the ids and returns a script, and a swap method runs a script as text in the top modal
 * window. The actual scenario is simply the loaded one whose id equals the actual screen, so it is
 * null when that screen has none. Progress values live in TGameState and the players' records in
 * CProfileManager; both are fetched at each use and may be absent.
 */
#include "game/shell/GameMain.h"

#include <algorithm>
#include <ctime>

#include "core/files/FileSystem.h"
#include "core/graphics/Texture.h"
#include "core/runtime/GameState.h"
#include "core/script/ScriptQuote.h"
#include "core/sound/Sound.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/LabelText.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenSwapText.h"
#include "game/shell/StoryCaptions.h"
#include "game/shell/UnreadBox.h"
#include "host/system/CRand.h"
#include "host/system/FileSystem.h"

namespace {

CGameMain* gGameMain = nullptr;

// The splash's text quotes its movie in single quotes, as the window
// scripts write them themselves.
TString SingleQuoted(const TString& text) { return QuoteScriptString(text, '\''); }

}  // namespace

CGameMain::CGameMain() { CSrand(static_cast<uint32_t>(std::time(nullptr))); }

CGameMain::~CGameMain()
{
    // This body runs before the members are destroyed, so a scenario going down with the object
    // already gets null from GetInstance. The test leaves the pointer alone when it names another
    // object.
    if (gGameMain == this)
        gGameMain = nullptr;
}

CGameMain* CGameMain::GetInstance() { return gGameMain; }

void CreateGameMain()
{
    DestroyGameMain();
    gGameMain = new CGameMain;
    IScenarioHost::SetInstance(gGameMain);
}

void DestroyGameMain()
{
    // The host pointer is cleared first, so that nothing run by the deletion reaches the dying
    // object through it.
    IScenarioHost::SetInstance(nullptr);
    delete gGameMain;
    gGameMain = nullptr;
}

int32_t CGameMain::GetActualScreen() { return mActualScreen; }

TString CGameMain::SetActualScreen(int32_t id)
{
    if (IsBusy())
        return TString();
    // Both ids have moved before the store is called, so by then the screen left is in
    // mLastScreen. Going from 3 to 5 leaves last 3 and actual 5; a second call with 5 makes both
    // 5.
    mLastScreen = mActualScreen;
    mActualScreen = id;
    if (CProfileManager* profiles = CProfileManager::GetInstance())
        profiles->StoreCurrentScreen();
    return ScreenScript(id);
}

// The last screen stays as it is, so this goes back one step and a second call changes nothing.
void CGameMain::BackToLastScreen() { mActualScreen = mLastScreen; }

TString CGameMain::GetLastScreenStr() { return ScreenScript(mLastScreen); }

void CGameMain::RunInTopModal(const TString& text)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (TModalWindow* top = manager ? manager->GetTopModal() : nullptr)
        manager->DoLuaString(top, text);
}

void CGameMain::CloseTopModalNamed(const char* name, const char* otherName)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
    if (!top)
        return;
    // A copy of the name, so that the argument of the pop does not hang on the window being
    // popped.
    const TString topName = top->GetName();
    if (topName == name || (otherName && topName == otherName))
        manager->DoPopModal(topName);
}

void CGameMain::SwapComixScreen(const TString& script)
{
    // An empty script would leave the screen cleared with nothing built on it.
    if (script.Length() == 0)
        return;
    // RunInTopModal looks the top window up again after the close, so that the swap goes to the
    // window beneath the dialog and not to the dialog itself.
    CloseTopModalNamed("ComicsDlg", "GeneralTextBoxDlg");
    RunInTopModal(SwapToModalText(script, '\'') + ";");
}

void CGameMain::SwapMapScreen(const TString& script)
{
    if (script.Length() == 0)
        return;
    CloseTopModalNamed("Mapholder", nullptr);
    RunInTopModal(SwapToModalText(script, '\'') + ";");
}

void CGameMain::SwapScenarioByComix(const TString& script, const TString& dialogScript, const TString& body)
{
    if (script.Length() == 0)
        return;
    // The swap comes before the new dialog: opened first, the dialog would be the top modal
    // window, and the swap would run in it or close it.
    SwapComixScreen(script);
    // A dialog without a script would be an empty modal window that nothing
    // closes.
    TWindowManager* manager = TWindowManager::GetInstance();
    if (manager && dialogScript.Length() > 0)
        manager->DisplayDialog(dialogScript, body, TString(), TString());
}

void CGameMain::CloseDialog(const TString& name)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
    if (top && top->GetName() == name)
        manager->DoPopModal(name);
}

void CGameMain::SwapSplashScreen(const TString& movie)
{
    // The movie's name becomes part of script source, so it must be quoted: a bare quote mark in
    // it would end the string early.
    RunInTopModal("DisplayDialog{'scripts/splashwindow.lua', swfSplashName=" + SingleQuoted(movie) + "};");
}

void CGameMain::ResetResumedScreen()
{
    if (CProfileManager* profiles = CProfileManager::GetInstance())
        profiles->ClearScenarioRecords();
    mResumedScreen = -1;
    // Going through SetActualScreen makes the screen left the last one and has the profiles store
    // it. The returned script is dropped, as nothing is shown here.
    SetActualScreen(-1);
}

// Gives the first match in the order of adding. AddScenario does not look for an id already
// loaded, so of two with the same id the earlier one is found.
std::vector<std::unique_ptr<CGameScenario>>::iterator CGameMain::FindScenario(int32_t id)
{
    return std::find_if(mScenarios.begin(), mScenarios.end(), [id](const auto& s) { return s->mId == id; });
}

void CGameMain::AddScenario(std::unique_ptr<CGameScenario> scenario)
{
    if (!scenario)
        return;
    // The id is read before the move empties the pointer. The scenario must be in the list before
    // the restore, which is given only the id to find it by.
    const int32_t id = scenario->mId;
    mScenarios.push_back(std::move(scenario));
    if (CProfileManager* profiles = CProfileManager::GetInstance())
        profiles->RestoreScenarioState(id);
}

CGameScenario* CGameMain::SelectScenario(int32_t id)
{
    auto it = FindScenario(id);
    if (it == mScenarios.end())
        return nullptr;
    CGameScenario& scenario = **it;
    // These are copies, taken afresh at each selection; FindLoadedScenario is the lookup that
    // leaves the game object's flags alone.
    mInventoryUse = scenario.mInventoryUse;
    SetHintAllowed(scenario.mHintAllowed);
    return &scenario;
}

void CGameMain::SetHintAllowed(bool allowed)
{
    mHintsAllowed = allowed;
    if (!allowed) {
        mRapidClickCount = 0;
        mHintCharge = kFullHintCharge;
    }
}

void CGameMain::StopScenarioSounds()
{
    for (const auto& scenario : mScenarios)
        scenario->StopAllSounds();
}

CGameScenario* CGameMain::GetActualScenario() { return FindLoadedScenario(mActualScreen); }

CGameScenario* CGameMain::FindLoadedScenario(int32_t id)
{
    auto it = FindScenario(id);
    return it == mScenarios.end() ? nullptr : it->get();
}

void CGameMain::UpdateItemShadows(CGameScenario* scenario, bool show, bool all)
{
    if (!scenario)
        scenario = GetActualScenario();
    if (!scenario)
        return;
    // Without all, both tests must hold: "tree_shd" in state 99 is switched, the same name in
    // state 0 is not. Find gives a position, so 0, a name that begins with "_shd", counts as well.
    for (const std::unique_ptr<CGameItem>& item : scenario->mItems)
        if (all || (item->state == 99 && item->name.Find("_shd") >= 0))
            item->inScene = show ? 1 : 0;
}

void CGameMain::DeleteScenario(int32_t id)
{
    // The states are gathered before the erase, which destroys the scenario they are read from.
    // This happens even when no scenario has the id.
    if (CProfileManager* profiles = CProfileManager::GetInstance())
        profiles->GatherScenarioStates();
    auto it = FindScenario(id);
    if (it != mScenarios.end())
        mScenarios.erase(it);
}

void CGameMain::ResetScenarios()
{
    // Unlike DeleteScenario, this gathers no states first: what the scenarios held is dropped with
    // them. The screen to resume is not touched.
    mScenarios.clear();
    mNotes.clear();
    mActualScreen = -1;
    mLastScreen = -1;
}

void CGameMain::AddTextNotesContent(const TString& name, const TString& label)
{
    AddNotesEntry(name, nullptr, LabelText(label));
}

void CGameMain::AddImageNotesContent(const TString& name, const TString& image)
{
    AddNotesEntry(name, TSprite::Create(0, TTexture::Get(image, 0)), TString());
}

void CGameMain::AttachContent(const TString& name, const TString& label)
{
    // Text "A" with label text "B" becomes "A<br>B"; an image entry starts with no text, so there
    // it becomes "<br>B". Without an entry of the name nothing is added.
    if (NotesEntry* entry = FindNotesEntry(name))
        entry->text += "<br>" + LabelText(label);
}

void CGameMain::AddNotesEntry(const TString& name, TSpritePtr picture, const TString& text)
{
    // Each entry has its own allocation, so pointers handed out by FindNotesEntry and
    // GetNotesEntry stay good when the vector grows.
    mNotes.push_back(std::make_unique<NotesEntry>(NotesEntry{name, std::move(picture), text}));
}

NotesEntry* CGameMain::FindNotesEntry(const TString& name)
{
    for (auto& entry : mNotes)
        if (entry->name == name)
            return entry.get();
    return nullptr;
}

NotesEntry* CGameMain::GetNotesEntry(int32_t index) { return IsNotesIndexValid(index) ? mNotes[index].get() : nullptr; }

void CGameMain::InitPreferences()
{
    ResetScenarios();
    mHintCharge = kFullHintCharge;
    ClearInventory();
    ClearMiniInventory();
    CProfileManager* profiles = CProfileManager::GetInstance();
    if (profiles)
        profiles->ClearSavedKeys();
    TGameState* state = TGameState::GetInstance();
    if (!state)
        return;
    // The list of saved keys was emptied above and is filled again here, key by key. The table
    // decides the kind of value: a text key starts empty, a number key at its start value.
    for (const TProgressKey& key : kProgressKeys) {
        if (key.text)
            state->SetState(key.name, TString());
        else
            state->SetStateInt(key.name, key.start);
        if (profiles)
            profiles->AddSavedKey(key.name);
    }
}

bool CGameMain::IsReadLetter()
{
    TGameState* state = TGameState::GetInstance();
    if (!state)
        return false;
    // The question itself changes the answer: the first call writes 1 and gives false, the next
    // finds the key set and gives true. Ask once and keep the result.
    if (!IsKeySet(ProgressKey::StartingLetter)) {
        WriteKey(ProgressKey::StartingLetter, 1);
        return false;
    }
    return true;
}

bool CGameMain::IsStoryLeftMidway(const TString& story)
{
    const char* key = StoryCaptionKey(story);
    // A story without a caption key counts as not begun, and the null test keeps such a key from
    // being read. A stored 3 gives true, a stored 0 false.
    return key && ReadNumber(key) > 0;
}

TString CGameMain::GetGameState(const TString& key)
{
    TGameState* state = TGameState::GetInstance();
    return state ? state->GetState(key) : TString();
}

int32_t CGameMain::ReadChapterID()
{
    TGameState* state = TGameState::GetInstance();
    return state ? state->GetState(ProgressKey::ChapterID).ToInt() : -1;
}

void CGameMain::EndBusy()
{
    // An end without a begin must not take the count below 0: from -1 the next begin would reach
    // only 0, and IsBusy would give false during that work.
    if (mBusy > 0)
        --mBusy;
}

void CGameMain::SetOldPlayer()
{
    if (CProfileManager* profiles = CProfileManager::GetInstance())
        mOldPlayer = profiles->GetCurrentUserName();
}

TString CGameMain::GetNewPlayer()
{
    CProfileManager* profiles = CProfileManager::GetInstance();
    return profiles ? profiles->GetCurrentUserName() : TString();
}

void CGameMain::SavePlayerData()
{
    if (CProfileManager* profiles = CProfileManager::GetInstance())
        profiles->SaveCurrentUserGame();
}

TString CGameMain::NoteCloseUp(int32_t scenario, const TString& item)
{
    return KeepBoxUnread(ProgressKey::UnreadCloseUp, scenario, item);
}

TString CGameMain::UnreadCloseUp(int32_t scenario) const { return UnreadBoxOf(ProgressKey::UnreadCloseUp, scenario); }

void CGameMain::SetCursors(TTexturePtr custom, TTexturePtr plain)
{
    mCustomCursor = std::move(custom);
    mPlainCursor = std::move(plain);
}

void CGameMain::SetCurrentMusic(std::shared_ptr<TSound> music) { mCurrentMusic = std::move(music); }

// Neither the message nor the level is used. Append mode creates the log when it is missing and
// keeps what it already holds.
void CGameMain::WriteRunLog(const TString&, int32_t)
{
    if (!mDebugLog)
        return;
    HostFiles().Open("./Run.log", "a");
}
