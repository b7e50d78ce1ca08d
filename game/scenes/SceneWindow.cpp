/*
 * Does the common work of scene windows: it takes up a scenario, draws it layer by layer and shows
 * its labels as dialogs. LoadScenario sets the scenario and counts this window among its viewers;
 * DropScenario takes the count back, and DeleteScenario reads it so that a scenario shown by
 * another window stays. The methods that show words all end in RunLabelDialog, which builds the
 * script text, and differ mainly in the fields they hand it.
 */
#include "game/scenes/SceneWindow.h"

#include <algorithm>
#include <map>

#include "core/base/Log.h"
#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/script/ScriptQuote.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/AskedBox.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/scenario/ReadMark.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/SceneMusic.h"
#include "game/scenes/SceneText.h"
#include "game/shell/UnreadBox.h"
#include "game/shell/GameMain.h"

TClassId CSceneWindow::ClassId() { return ClassIdOf(&CSceneWindow::ClassId); }

namespace {

// How many scene windows show each scenario.
std::map<const CGameScenario*, int32_t>& ScenarioViewers()
{
    // One map serves all scene windows and is made on first use. An entry exists only while its
    // count is at least 1.
    static std::map<const CGameScenario*, int32_t> viewers;
    return viewers;
}

}  // namespace

CSceneWindow::~CSceneWindow()
{
    StopTimer();
    DropScenario();
}

void CSceneWindow::DropScenario()
{
    auto& viewers = ScenarioViewers();
    // A second call finds mScenario null, which LoadScenario does not count, so one load is taken
    // back once. Erasing the last viewer's entry keeps a later scenario at the same address from
    // inheriting its count.
    if (auto it = viewers.find(mScenario); it != viewers.end() && --it->second < 1)
        viewers.erase(it);
    mScenario = nullptr;
}

void CSceneWindow::DeleteScenario(int32_t id) const
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    const CGameScenario* scenario = game->FindLoadedScenario(id);
    auto& viewers = ScenarioViewers();
    const auto it = viewers.find(scenario);
    // This window's own view is taken off the count: two viewers, this one among them, leave 1 and
    // the scenario stays; a count of 1 leaves 0 and it goes.
    const int32_t others = (it == viewers.end() ? 0 : it->second) - (scenario == mScenario ? 1 : 0);
    if (scenario && others < 1)
        game->DeleteScenario(id);
}

CGameScenario* CSceneWindow::LiveScenario() const
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game || !mScenario)
        return nullptr;
    // Only addresses are compared: mScenario may point to a scenario already gone and must not be
    // read before it is found here.
    for (size_t i = 0; i < game->GetScenarioCount(); ++i) {
        if (game->GetScenario(i) == mScenario)
            return mScenario;
    }
    return nullptr;
}

CGameScenario* CSceneWindow::StopScene()
{
    StopTimer();
    CGameScenario* scenario = LiveScenario();
    if (scenario)
        scenario->StopAllSounds();
    return scenario;
}

int32_t CSceneWindow::RemainingItems() const { return mScenario ? mScenario->mHuntTotal - mScenario->mFoundCount : 0; }

int32_t CSceneWindow::UnpickedItems() const
{
    if (!mScenario)
        return 0;
    return int32_t(
        std::count_if(mScenario->mItems.begin(), mScenario->mItems.end(),
                      [](const std::unique_ptr<CGameItem>& item) { return !item->notListed && !item->picked; }));
}

bool CSceneWindow::HasOverlay() { return IParticleOverlay::GetInstance() != nullptr; }

bool CSceneWindow::StartEffect(const char* name, const TPoint& point)
{
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    if (!overlay)
        return false;
    // The point goes in before the reset that starts the effect, so that it starts there.
    overlay->SetFxPoint(point.x, point.y);
    overlay->ResetFx(name, false, false);
    return true;
}

void CSceneWindow::ShowSystemCursor()
{
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->ShowSystemCursor(true);
}

bool CSceneWindow::IsFlightRunning()
{
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    return overlay && overlay->IsFxRunning("RunningParticle");
}

bool CSceneWindow::IsCarried(const TString& name)
{
    CGameMain* game = CGameMain::GetInstance();
    return game && game->FindInventoryItem(name);
}

bool CSceneWindow::HasGameState() { return TGameState::GetInstance() != nullptr; }

void CSceneWindow::WriteKept(std::initializer_list<TKept> kept)
{
    for (const TKept& key : kept)
        WriteKey(key.key, key.value);
}

void CSceneWindow::SpendItem(CGameItem& item, std::initializer_list<TKept> kept)
{
    WriteKept(kept);
    if (CGameMain* game = CGameMain::GetInstance())
        game->RemoveInventoryItem(&item);
}

void CSceneWindow::SpendItem(const char* name, std::initializer_list<TKept> kept)
{
    WriteKept(kept);
    CGameMain* game = CGameMain::GetInstance();
    if (CGameItem* item = game ? game->FindInventoryItem(name) : nullptr)
        game->RemoveInventoryItem(item);
}

void CSceneWindow::SpendMiniItem(CGameItem& item, std::initializer_list<TKept> kept)
{
    WriteKept(kept);
    if (CGameMain* game = CGameMain::GetInstance())
        game->RemoveMiniInventoryItem(&item, false);
}

void CSceneWindow::KeepWordsForLater(const TString& name)
{
    if (!mScenario || !WordsOf(name))
        return;
    KeepBoxUnread(ProgressKey::UnreadWords, mScenario->mId, name);
    // With this set, SaysWordsLeftUnread stays quiet in this window, so the words do not come
    // before the effect is over; the next window starts with it false and says them.
    mUnreadWordsAsked = true;
}

void CSceneWindow::LendBoxPictureToHeldItem() const
{
    CGameMain* game = CGameMain::GetInstance();
    CGameItem* held = game && mScenario ? game->GetSelectedInventoryItem() : nullptr;
    const CGameItem* box = held ? mScenario->FindItem(held->name, CGameItem::kStateBox) : nullptr;
    if (box && box->sceneSprite)
        held->heldSprite = box->sceneSprite;
}

void CSceneWindow::ShowLabelDialog(const TString& name, const TString& arg1, const TString& arg2)
{
    RunLabelDialog(name, true, TString(), arg1, arg2);
}

void CSceneWindow::AnswerWithWords(const TString& name, const TString& arg1)
{
    RunLabelDialog(name, true, kAskedBoxField, arg1);
}

bool CSceneWindow::ShowWordsUntilRead(const char* key, const TString& name, bool showCursor, const TString& arg1)
{
    // A key set to anything counts as read.
    return !IsKeySet(key) && ShowWordsUntilKeyIs(key, 1, name, showCursor, arg1);
}

bool CSceneWindow::ShowWordsWhileDue(const char* key, const TString& name, bool showCursor)
{
    return ReadFlag(key) && ShowWordsUntilKeyIs(key, 0, name, showCursor);
}

bool CSceneWindow::ShowWordsUntilKeyIs(const char* key, int32_t read, const TString& name, bool showCursor,
                                       const TString& arg1)
{
    // The key is not written here: the read mark travels in the dialog's fields, with 1 from
    // ShowWordsUntilRead and 0 from ShowWordsWhileDue.
    if (RunLabelDialog(name, showCursor, ReadMarkText(key, TString::Format("%d", read)), arg1))
        return true;
    // Words no one could read leave their key as it was: the scene asks
    // again on its next tick, and the log tells the missing text once.
    if (mWordsMissingLogged.insert(name.CStr()).second)
        TraceLog("%s: the words %s have no text; %s stays unread", GetClassName(), name.CStr(), key);
    return false;
}

bool CSceneWindow::ShowWordsKeptUntilRead(const TString& name)
{
    // WordsOf comes first: it rules out a null mScenario before its id is read, and keeps words
    // without text from being marked unread.
    return WordsOf(name) && RunLabelDialog(name, true, KeepBoxUnread(ProgressKey::UnreadWords, mScenario->mId, name));
}

bool CSceneWindow::SaysWordsLeftUnread()
{
    if (mUnreadWordsAsked || !mScenario)
        return false;
    // The first call with a scenario uses up the question, whatever it finds, so later ticks
    // return at once.
    mUnreadWordsAsked = true;
    const TString unread = UnreadBoxOf(ProgressKey::UnreadWords, mScenario->mId);
    return unread.Length() > 0 &&
           RunLabelDialog(unread, true, KeepBoxUnread(ProgressKey::UnreadWords, mScenario->mId, unread));
}

const CScenarioLabel* CSceneWindow::WordsOf(const TString& name) const
{
    const CScenarioLabel* label = mScenario ? mScenario->FindLabel(name) : nullptr;
    return label && label->textValue.Length() > 0 ? label : nullptr;
}

bool CSceneWindow::RunLabelDialog(const TString& name, bool showCursor, const TString& fields, const TString& arg1,
                                  const TString& arg2)
{
    const CScenarioLabel* label = WordsOf(name);
    if (!label)
        return false;
    if (showCursor)
        ShowSystemCursor();
    // The label's text is the inside of a Lua table and goes in unquoted, so each argument brings
    // its own leading comma, and the fields must do the same. The arguments are quoted as script
    // strings; an empty one is left out, so the words see no such field.
    TString arguments;
    if (arg1.Length() > 0)
        arguments += ", arg1=" + QuoteScriptString(arg1);
    if (arg2.Length() > 0)
        arguments += ", arg2=" + QuoteScriptString(arg2);
    RunSceneText("DisplayDialog{" + label->textValue + arguments + fields + "};");
    return true;
}

bool CSceneWindow::IsCovered() const
{
    TWindowManager* manager = TWindowManager::GetInstance();
    const TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
    // The scene's own modal may be the top one; only a different modal on top counts as cover.
    return top && top != GetParentModal();
}

CSceneWindow::EStep CSceneWindow::LeaveScreen(const TString& text)
{
    RunSceneText(text);
    return EStep::kLeft;
}

void CSceneWindow::StartSceneTimer(uint32_t periodMs)
{
    CGameMain* game = CGameMain::GetInstance();
    // A busy game object is taken as a preload, as in LoadScenario; without a game object the
    // timer starts.
    if (!game || !game->IsBusy())
        StartTimer(periodMs, true, true, false);
}

bool CSceneWindow::LoadScenario(const TWindowStyle& style, ESceneMusic music)
{
    CGameMain* game = CGameMain::GetInstance();
    // Asked before SelectOrLoad, which hands a missing scenario to the game object: afterwards a
    // fresh load could not be told from a scenario already held.
    const bool freshLoad = game && !game->FindLoadedScenario(style.GetInt("scenarioID", 0));
    if (freshLoad)
        BeforeFreshLoad();
    mScenario = CGameScenario::SelectOrLoad(style);
    if (!mScenario)
        return false;
    ++ScenarioViewers()[mScenario];
    const bool preload = game && game->IsBusy();
    // Only kSwitch acts during a preload. Silence is broken only by kStartUnlessPreload on a fresh
    // load, so coming back to a held scenario in silence stays silent.
    if (music == ESceneMusic::kSwitch || !preload)
        SwitchSceneMusic(*mScenario, music == ESceneMusic::kStartUnlessPreload && freshLoad);
    // The loader names the scene to resume at only when it first loads it: a
    // scene the game still holds (the study after its letter) must name
    // itself again, or a resume would open the screen left before it.
    if (game && !game->IsBusy() && game->GetActualScreen() == mScenario->mId)
        game->SetResumedActualScreenID(mScenario->mId);
    return true;
}

void CSceneWindow::Draw()
{
    TBegin2dGuard guard;
    DrawContent();
    // A scene's animations, effects and flying items move by the clock.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->InvalidateAnimation();
}

bool CSceneWindow::OnMouseUp(const TPoint& point)
{
    if (mScenario) {
        // The pick comes first, so that ProcessClick rebuilds the item list with it.
        mScenario->PickItemAt(point.x, point.y, nullptr);
        mScenario->ProcessClick();
    }
    return true;
}

void CSceneWindow::ShowDecorationsByState()
{
    if (!mScenario || !HasGameState())
        return;
    for (const CGameScenario::TStateSprite& shown : mScenario->mStateSprites)
        if (shown.sprite)
            shown.sprite->SetVisible(ReadKey(shown.key.CStr()) == shown.value);
}

void CSceneWindow::DrawContent()
{
    // Run before anything is drawn, so that a key changed since the last frame shows in this one.
    ShowDecorationsByState();
    if (mSpriteRoot)
        mSpriteRoot->Draw(IdentitySpec(), -1);
    if (!mScenario)
        return;
    if (mScenario->mSpriteRoot)
        mScenario->mSpriteRoot->Draw(IdentitySpec(), -1);
    // Three pictures give passes 0 to 2, and a pass 3 when passPastLastPicture is set. No pictures
    // still give one pass, for the items and animations of layer 0, and the flag then adds none.
    const int32_t pictures = int32_t(mScenario->mBgLayers.size());
    int32_t passes = std::max<int32_t>(1, pictures);
    if (pictures > 0 && mLayerOrder.passPastLastPicture)
        ++passes;
    for (int32_t i = 0; i < passes; ++i) {
        // A pass without a picture still draws its items and animations and calls both hooks.
        if (CBgLayer* layer = mScenario->GetBgLayer(i); layer && layer->sprite)
            layer->sprite->Draw(IdentitySpec(), -1);
        DrawUnderItems(i);
        // The flag picks one of the two calls, so a layer's animations are drawn once a pass,
        // either before its items or after them.
        if (mLayerOrder.animationsUnderItems)
            mScenario->DrawSpecialAnims(i);
        mScenario->DrawItems(i);
        if (!mLayerOrder.animationsUnderItems)
            mScenario->DrawSpecialAnims(i);
        DrawOverItems(i);
    }
}

bool CSceneWindow::OnSceneMessage(const TMessage& /*message*/) { return false; }
