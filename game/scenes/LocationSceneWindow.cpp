/*
 * Runs the shared life of a location scene, from the constructor silencing the previous screen to
 * the destructor stopping the ambient loops. Init records the screen, builds the background, loads
 * the scenario and then lets the derived location restore its flags. From then on each timer tick
 * runs the location's StepProgress and, if it stays, the scenario's own update. The remaining
 * methods are helpers for the derived location's steps and clicks: they move items between put
 * away, carried, boxed and placed by changing the state that the scenario's items hold.
 */
#include "game/scenes/LocationSceneWindow.h"

#include <vector>

#include "core/windows/WindowStyle.h"
#include "game/scenario/AskedBox.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/ImageLayer.h"
#include "game/scenes/SceneText.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"

namespace {

// Init starts these loops and the destructor stops them from the same list, so a name added here
// is covered at both ends.
constexpr const char* kAmbientLoops[] = {"bgeff", "bgeff1"};
constexpr const char* kPlayAction = "play";
// The scene's words for a thing one of its places takes, let go elsewhere.
constexpr const char* kThingElsewhereWords = "thing_elsewhere";
// A filled box leaves the box items as a plain scene object.
constexpr int32_t kFilledState = 1;

}  // namespace

TClassId CLocationSceneWindow::ClassId() { return ClassIdOf(&CLocationSceneWindow::ClassId); }

CLocationSceneWindow::CLocationSceneWindow(const TLocationSetup& setup) : mSetup(setup)
{
    if (CGameMain* game = CGameMain::GetInstance()) {
        game->StopScenarioSounds();
        if (mSetup.showsMapButton)
            game->SetMapAvailable(true);
    }
}

CLocationSceneWindow::~CLocationSceneWindow()
{
    // A location that deleted its scenario has stopped its sounds with it.
    CGameScenario* scenario = LiveScenario();
    if (scenario && mSetup.ambientSounds) {
        for (const char* loop : kAmbientLoops)
            scenario->StopSoundIfPlaying(loop);
    }
}

void CLocationSceneWindow::Init(TWindowStyle& style)
{
    StartSceneTimer(mSetup.tickPeriodMs);
    CGameMain* game = CGameMain::GetInstance();
    if (game) {
        if (mSetup.recordsScreen)
            game->SetActualScreen(mSetup.screenId);
        // Taken once, here: DeleteScenarios and OpenedDuringPreload read false before Init has
        // run, and also when there is no game object.
        mOpenedDuringPreload = game->IsBusy();
    }
    TWindow::Init(style);
    mSpriteRoot = TSprite::Create(0);
    if (TSpritePtr background = MakeImageLayer(style, kBackgroundLayer))
        mSpriteRoot->AddChild(background);
    mScenarioId = style.GetInt("scenarioID", 0);
    if (LoadScenario(style, mSetup.music) && mSetup.ambientSounds) {
        for (const char* loop : kAmbientLoops)
            mScenario->PlaySound(loop, true);
    }
    // Runs even when LoadScenario failed, so an override must allow for a null mScenario.
    RestoreProgress();
    if (game)
        game->SetMiniGameMode(mSetup.hidesItemList);
}

bool CLocationSceneWindow::OnTimer()
{
    // StartEffect is tried again each tick until it returns true. It comes before the checks
    // below, so neither a missing scenario nor unread words hold the intro back.
    if (!mIntroStarted && mSetup.introEffect)
        mIntroStarted = StartEffect(mSetup.introEffect, mSetup.introPoint);
    if (!mScenario || SaysWordsLeftUnread())
        return true;
    // Any step but kStay ends the tick here, before mScenario is used again.
    if (StepProgress() != EStep::kStay)
        return true;
    return mScenario->Update();
}

bool CLocationSceneWindow::OnMouseDown(const TPoint&) { return mSetup.consumesPress; }

bool CLocationSceneWindow::OnMouseMove(const TPoint& point)
{
    if (mScenario) {
        // The position is kept even while LightsPlaces() is false; only the hit test is skipped.
        mScenario->mMousePos = point;
        if (LightsPlaces())
            mScenario->HitTestPlaces(point.x, point.y);
    }
    return true;
}

bool CLocationSceneWindow::BringBackPutAwayItem(const char* name, int32_t state)
{
    CGameItem* item = mScenario ? mScenario->FindItem(name, -1) : nullptr;
    // Once the item is back in a state below kStateUnlisted, a repeated call stops here, so the
    // hunt total grows once per return.
    if (!item || item->state < CGameItem::kStateUnlisted)
        return false;
    item->state = state;
    item->inScene = 1;
    item->notListed = false;
    // Put away, it had no list picture: the list shows it now.
    item->LoadSprites();
    ++mScenario->mHuntTotal;
    return true;
}

void CLocationSceneWindow::FillBox(CGameItem& box, CGameItem& carried, const TPoint& point,
                                   std::initializer_list<TKept> kept)
{
    // The caller must have a scenario loaded. Leaving kStateBox is also what makes
    // ForgetFilledBoxes pick this box out after a reload.
    box.state = kFilledState;
    box.inScene = 1;
    mScenario->ResetItem(&box);
    SpendItem(carried, kept);
    if (CUseablePlace* play = mScenario->HitTestNamedPlace(point.x, point.y, kPlayAction)) {
        play->enabled = false;
        play->hover = false;
        play->playHover = false;
    }
}

bool CLocationSceneWindow::RefuseHeldItem(const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    const CGameItem* held = game ? game->GetSelectedInventoryItem() : nullptr;
    if (!held)
        return false;
    // Named before it flies back: its place here is what the words tell.
    const std::optional<TString> placedHere = NameOfAThingPlacedHere(*held);
    game->ReturnItemToInventory(point.x, point.y);
    ShowSystemCursor();
    if (placedHere)
        AnswerWithWords(kThingElsewhereWords, *placedHere);
    else
        RunSceneText("DisplayDialog{'scripts/general_text_box.lua', body='item_no_use'" + TString(kAskedBoxField) +
                     "};");
    return true;
}

std::optional<TString> CLocationSceneWindow::NameOfAThingABoxTakes(const CGameItem& held, const char* nameLabel) const
{
    // The lookup asks for the box state, so a box that FillBox has set to 1 no longer matches and
    // the answer is none.
    if (!mScenario || !mScenario->FindItem(held.name, CGameItem::kStateBox))
        return std::nullopt;
    return LabelText(TString(nameLabel) + held.name);
}

void CLocationSceneWindow::ForgetFilledBoxes()
{
    if (!mScenario)
        return;
    // ResetItem takes a filled box out of the box items, so the boxes are gathered first and the
    // list isn't changed while it is being walked.
    std::vector<CGameItem*> filled;
    for (CGameItem* box : mScenario->mBoxItems)
        if (box->state != CGameItem::kStateBox)
            filled.push_back(box);
    for (CGameItem* box : filled)
        mScenario->ResetItem(box);
}

void CLocationSceneWindow::DeleteScenarios(std::initializer_list<int32_t> ids) const
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game || mOpenedDuringPreload)
        return;
    for (int32_t id : ids)
        DeleteScenario(id);
}
