#include "game/scenes/house/ProfHause.h"

#include "core/base/Log.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/SceneText.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenSwapText.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::ProfHause),
                            .introEffect = "PowderLeftParticle",
                            .introPoint = TPoint(490, 465),
                            .ambientSounds = false,
                            .showsMapButton = true,
                            .consumesPress = false,
                            .music = ESceneMusic::kSwitchUnlessPreload};

// The ring of keys that opens the museum's back hall's door to the
// reception, found here.
constexpr const char* kMuseumKeys = "keyring";
// The diary's last page names the museum as the way ahead: found once the
// player has been through the museum's back hall, its words say that way
// lies behind, and whether the keys it speaks of opened its door.
constexpr const char* kDiary = "diary";
constexpr const char* kDiaryWords = "sc10001_diary_text";
constexpr const char* kDiaryWordsMuseumEntered = "sc10001_diary_text_museum_entered";
constexpr const char* kDiaryWordsMuseumEnteredKeysUnused = "sc10001_diary_text_museum_entered_keys_unused";
constexpr const char* kLetterPicture = "images/big_sprites/profpuzzlewindow/profletter";
const TVec2 kLetterCentre(622, 384);

}  // namespace

TWindow* CProfHause::Create() { return new CProfHause; }

TClassId CProfHause::ClassId() { return ClassIdOf(&CProfHause::Create); }

CProfHause::CProfHause() : CLocationSceneWindow(kSetup) {}

CProfHause::~CProfHause()
{
    StopTimer();
    if (CGameScenario* scenario = LiveScenario())
        scenario->StopSoundIfPlaying("clock_tick");
    if (ReadFlag(ProgressKey::ProfSafeFinished))
        DeleteScenarios({mScenarioId});
}

void CProfHause::RestoreProgress()
{
    CGameMain* game = CGameMain::GetInstance();
    if (mScenario && !(game && game->IsBusy()))
        mScenario->PlaySound("clock_tick", true);
    mSafeOpened = ReadFlag(ProgressKey::ProfSafeOpened);
    mLetter.Load(kLetterPicture, kLetterCentre);
    // The scene the game holds may date from before the back hall.
    if (CGameItem* diary = mScenario ? mScenario->FindItem(kDiary, -1) : nullptr) {
        if (!ReadFlag(ProgressKey::MuseumBackReceptionOpened))
            diary->dialogText = kDiaryWords;
        else
            diary->dialogText = KeysUnused() ? kDiaryWordsMuseumEnteredKeysUnused : kDiaryWordsMuseumEntered;
    }
}

bool CProfHause::KeysUnused() const
{
    const CGameItem* keys = mScenario ? mScenario->FindItem(kMuseumKeys, -1) : nullptr;
    return (keys && !keys->picked) || IsCarried(kMuseumKeys);
}

bool CProfHause::IsSafeWayOpen()
{
    return IsKeySet(ProgressKey::ProfPuzzleFinished) && !IsKeySet(ProgressKey::ProfSafeFinished);
}

bool CProfHause::IsBagWayOpen()
{
    return IsKeySet(ProgressKey::ProfSafeFinished) && !IsKeySet(ProgressKey::ProfBagFinished);
}

bool CProfHause::IsWayOpen(const CUseablePlace& place)
{
    return place.name.Find("bag") == 0 ? IsBagWayOpen() : IsSafeWayOpen();
}

bool CProfHause::LightsPlaces() const { return IsSafeWayOpen() || IsBagWayOpen(); }

void CProfHause::EnableWays()
{
    for (const std::unique_ptr<CUseablePlace>& place : mScenario->mPlaces)
        place->enabled = IsWayOpen(*place);
}

CSceneWindow::EStep CProfHause::StepProgress()
{
    EnableWays();
    if (mLeavingForTheLetter)
        return EStep::kHeld;
    if (ReadFlag(ProgressKey::ProfPuzzleFinished) && !IsKeySet(ProgressKey::ProfHauseLetterShowed))
        mLetter.Show();
    // While the letter is read the room stands still, and its help box
    // waits for the letter to fly.
    if (StepLetter())
        return EStep::kHeld;
    if (RemainingItems() < 1 && !IsFlightRunning()) {
        OfferFinish();
    } else if (HasGameState() && !IsKeySet(ProgressKey::ProfPuzzleFinished)) {
        // Offered on each visit while the letter is still torn: they are the
        // study's only way to it, and a player may leave with them unread.
        const CScenarioLabel* opening = mScenario->FindLabel("profhauseOpened");
        if (opening && opening->textValue.Length() > 0) {
            ShowLabelDialog("profhauseOpened");
            WriteKey(ProgressKey::ProfHauseOpened, 1);
            // The words lead on to the torn letter: until the study is
            // swapped for it, the scene stands still, so that its help box
            // waits for the way back instead of going unread.
            mLeavingForTheLetter = true;
            return EStep::kHeld;
        }
    }
    return EStep::kStay;
}

bool CProfHause::StepLetter()
{
    if (!mLetter.IsShown())
        return false;
    if (mLetter.Step() != THandOverPicture::EStep::kDue)
        return true;
    SendLetterToInventory();
    WriteKey(ProgressKey::ProfHauseLetterShowed, 1);
    return false;
}

void CProfHause::SendLetterToInventory()
{
    mLetter.FlyToInventory();
    CGameMain* game = CGameMain::GetInstance();
    if (game)
        game->AddInventoryItem("misc/gui_item_cetli", "profsafecetli", "prof_cetli", "misc/gui_item_cetli", mScenario);
}

void CProfHause::OfferFinish()
{
    const bool safeDone = ReadFlag(ProgressKey::ProfSafeFinished);
    // The house is done only with the bag: once done, the chapter map never
    // leads back to it.
    if (safeDone && ReadFlag(ProgressKey::ProfBagFinished)) {
        WriteKey(ProgressKey::ProfHauseFinished, 1);
        // The comics leads on to the chapter map, so it is offered once.
        ShowLabelDialog(DoneWords());
        return;
    }
    // Offered every tick it would keep the player from the way still open.
    if (mReminderShown)
        return;
    mReminderShown = true;
    // The lock may be open already, and only the search inside left.
    if (safeDone)
        ShowLabelDialog(ReadFlag(ProgressKey::ProfBagOpened) ? "bagNotSearched" : "bagnotOpened");
    else
        ShowLabelDialog(ReadFlag(ProgressKey::ProfSafeOpened) ? "safeNotSearched" : "safenotOpened");
}

const char* CProfHause::DoneWords() const
{
    // The house may be done after the museum's back hall door was opened,
    // or after the museum's story is over: the words say where the chapter
    // map leads then. A door that opened by itself, for a player who came
    // with nothing in hand, left the keys unspent: the words say they are
    // not needed there.
    if (ReadFlag(ProgressKey::MuseumFinished))
        return KeysUnused() ? "comicswindowMuseumDoneKeysUnused" : "comicswindowMuseumDone";
    if (ReadFlag(ProgressKey::MuseumBackReceptionOpened))
        return KeysUnused() ? "comicswindowMuseumOpenKeysUnused" : "comicswindowMuseumOpen";
    return "comicswindow";
}

bool CProfHause::OnMouseUp(const TPoint& point)
{
    if (mLetter.IsShown() || !mScenario)
        return true;
    const CGameItem* picked = mScenario->PickItemAt(point.x, point.y, nullptr);
    mScenario->ProcessClick();
    if (picked)
        return true;
    // The keys found here open doors elsewhere: nothing in the study takes
    // an item, nor does a way on open with one in hand.
    if (RefuseHeldItem(point))
        return true;
    if (SayWhatTheKeysWaitFor(point))
        return true;
    CUseablePlace* place = mScenario->HitTestPlaces(point.x, point.y);
    // Words elsewhere send the player to the bag: before the safe is done
    // it says what it waits for.
    if (place && place->action == "open" && place->name.Find("bag") == 0 && !IsKeySet(ProgressKey::ProfSafeFinished)) {
        AnswerWithWords("bagWaitsForSafe");
        return true;
    }
    if (!place || place->action != "open" || !IsWayOpen(*place))
        return true;
    ShowSystemCursor();
    // The glow lights and sounds afresh on the way back.
    if (CUseablePlace* glow = mScenario->HitTestNamedPlace(point.x, point.y, "glow"))
        glow->glowing = false;
    mScenario->PlaySound("useplace", false);
    RunSceneText(SwapToModalText(place->target, '"') + ";");
    return true;
}

bool CProfHause::SayWhatTheKeysWaitFor(const TPoint& point)
{
    // The back hall's words send the player here for the keys, which lie in
    // plain sight before the list names them.
    CGameItem* keys = mScenario->FindItem(kMuseumKeys, -1);
    if (!keys || keys->picked || keys->inScene == 0 || mScenario->IsOnItemList(keys->name) ||
        !keys->HitTest(point.x, point.y, CGameScenario::kSolidAlpha))
        return false;
    AnswerWithWords("keysNotListed");
    return true;
}

void CProfHause::DrawUnderItems(int32_t layer)
{
    if (layer == 0 && mSafeOpened)
        mScenario->DrawSprites();
}

void CProfHause::DrawContent()
{
    CLocationSceneWindow::DrawContent();
    if (mScenario) {
        if (!mScenario->mSpecialSprites.empty()) {
            if (const TSpritePtr& first = mScenario->mSpecialSprites.front()->sprite)
                first->Draw(IdentitySpec(), -1);
        } else if (!mEntryMissingLogged) {
            mEntryMissingLogged = true;
            TraceLog("CProfHause: the scene table gives no special sprite to draw over the room");
        }
    }
    mLetter.Draw();
}
