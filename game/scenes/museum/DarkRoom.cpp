#include "game/scenes/museum/DarkRoom.h"

#include <algorithm>

#include "game/scenario/AskedBox.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/SceneText.h"
#include "game/scenes/museum/MuseumRooms.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"
#include "game/shell/UnreadBox.h"

namespace {

// The room steps on every pass of its screen's tasks, so that the cone
// follows the pointer without lagging.
const TLocationSetup kSetup{.screenId = ScreenId(EScreen::DarkRoom),
                            .introEffect = nullptr,
                            .introPoint = TPoint(),
                            .ambientSounds = false,
                            .showsMapButton = false,
                            .consumesPress = false,
                            .tickPeriodMs = 0};
constexpr const char* kLamp = "zseblampa";
constexpr const char* kCrank = "tekero";
// An object's name as a sentence says it: the label of this and its box.
constexpr const char* kObjectNameLabel = "sc10009_object_";
constexpr const char* kPlanPutAwayWords = "plan_put_away";
constexpr const char* kBuildPlan = "buildplan";
constexpr const char* kArm = "ferrand_arm";
constexpr const char* kStaff = "ixtlacoyabot";
constexpr const char* kPuzzleScript = "scripts/darkroompuzzle.lua";
constexpr const char* kPuzzlePlace = "open";
constexpr const char* kTraysWaitWords = "trays_wait";
constexpr const char* kPlateStory = "darkroomMovie1";
constexpr const char* kPrintStory = "darkroomMovie2";
constexpr const char* kVoyageStory = "move_europe";

// A picture of the size placed by its centre so that its corner lies at the
// origin.
TDrawSpec AtOrigin(int32_t width, int32_t height)
{
    return TDrawSpec(TVec2(float(width) * 0.5f, float(height) * 0.5f), 1.0f, 1.0f, 0);
}

// The professor's plan of the hidden rooms, which the room shows by itself
// as the player comes back, or as the answer to a click on a box.
void ShowBuildPlan(bool asked)
{
    RunSceneText(TString("DisplayDialog{'scripts/item_map.lua',type='Build_plan'") + (asked ? kAskedBoxField : "") +
                 "};");
}

}  // namespace

TWindow* CDarkRoom::Create() { return new CDarkRoom; }

TClassId CDarkRoom::ClassId() { return ClassIdOf(&CDarkRoom::Create); }

CDarkRoom::CDarkRoom() : CLocationSceneWindow(kSetup) {}

CDarkRoom::~CDarkRoom()
{
    if (StopScene() && ReadFlag(ProgressKey::DRPuzleIsFinished))
        DeleteScenarios({mScenarioId});
}

void CDarkRoom::Init(TWindowStyle& style)
{
    mAfterLightImage = style.GetString("bg_after_light", "");
    mAfterPuzzleImage = style.GetString("bg_after_puzzle", "");
    CLocationSceneWindow::Init(style);
    MakeDarkness(style);
    if (mScenario)
        mScenario->PlaySound("park", true);
}

void CDarkRoom::MakeDarkness(const TWindowStyle& style)
{
    const TString cone = style.GetString("bg_light_cone", "");
    mDarkness.SetCone(cone.Length() > 0 ? TTexture::Get(cone, 0) : nullptr);
    const TString dark = style.GetString("bg_dark", "");
    if (dark.Length() == 0)
        return;
    const int32_t width = style.GetInt("BGw", 0);
    const int32_t height = style.GetInt("BGh", 0);
    const TTexturePtr darkTexture = TTexture::Get(dark, 0);
    mDarkness.Make(style.GetString("dark_filter", ""), darkTexture ? darkTexture->GetWidth() : 0,
                   darkTexture ? darkTexture->GetHeight() : 0);
    mFilterSprite = TSprite::Create(0, mDarkness.GetTexture());
    mFilterSprite->spec = AtOrigin(width, height);
    TSpritePtr darkSprite = TSprite::Create(0, darkTexture);
    darkSprite->spec = AtOrigin(width, height);
    mSpriteRoot->AddChild(darkSprite);
}

void CDarkRoom::RestoreProgress()
{
    mCrankFound = IsKeySet(ProgressKey::DRShutterOpenWait);
    mPuzzleSolved = IsKeySet(ProgressKey::DRPuzleIsFinished);
    mScenarioFinished = IsKeySet(ProgressKey::DRScenarioFinished);
    mObjectsPlaced = HasGameState() ? std::min(ReadNumber(ProgressKey::DRObjsOnPlace), 2) : 0;
    if (IsKeySet(ProgressKey::DRObjectsPutBack))
        mObjectsPlaced = 2;
    mLit = mFirstLitTickDone = IsKeySet(ProgressKey::DRShutterOpened);
    mLampSpentWithLastFind = false;
    mWrongItemUsed = false;
    CGameMain* game = CGameMain::GetInstance();
    mPlateLeftMidway = BothPlaced() && !mPuzzleSolved && game && game->IsStoryLeftMidway(kPlateStory);
    // The plan's words, kept unread by a close in the plate's story, follow
    // the story again, as they do in play.
    if (mPlateLeftMidway && mScenario && UnreadBoxOf(ProgressKey::UnreadWords, mScenario->mId) == kPlanPutAwayWords) {
        KeepWordsForLater(kPlanPutAwayWords);
        mPlanWordsDue = true;
    }
    // The room's picture as the story left it: a scene loaded anew has its
    // first one.
    if (mScenarioFinished)
        ReplaceFirstPicture(mAfterPuzzleImage);
    else if (BothPlaced())
        ReplaceFirstPicture(mAfterLightImage);
}

CSceneWindow::EStep CDarkRoom::StepProgress()
{
    UpdateLamp();
    // A hint points only at what a click finds: in the dark, only with the
    // lamp in hand. Else it shows the help again, which tells what to do.
    mScenario->mItemHuntActive = !mLit && mLampOn;
    return mLit ? StepLit() : StepDark();
}

void CDarkRoom::UpdateLamp()
{
    // Taken back with the hunt's last find, the lamp lights the room on
    // while that find flies to the list.
    if (mLampSpentWithLastFind)
        return;
    CGameMain* game = CGameMain::GetInstance();
    CGameItem* held = game ? game->GetSelectedInventoryItem() : nullptr;
    if (!held) {
        mLampOn = false;
    } else if (held->name == kLamp) {
        mLampOn = true;
        // The cone shows where the lamp points: the lamp is not drawn in hand.
        held->notHeld = true;
    }
}

CSceneWindow::EStep CDarkRoom::StepDark()
{
    const bool huntPicked = IsHuntPicked();
    if (mLampHintPending && !mLampOn && !huntPicked) {
        // The library's door opens before Mr Ferrand's case gives up the
        // lamp: without it, the words say where it lies.
        ShowLabelDialog(NoLampWords());
        mLampHintPending = false;
    }
    mDarkness.MoveLight(mLightPoint, mLampOn);
    // Once the hunt's last find has landed in the list the shutter goes up
    // at once.
    if (!huntPicked || RemainingItems() > 0)
        return EStep::kStay;
    mLampHintPending = false;
    // A game saved before the lamp went with the last find holds it still.
    PutTheLampAway();
    if (CGameMain* game = CGameMain::GetInstance()) {
        // The shutter opens once the words about the crank are read.
        if (HasGameState() && !IsKeySet(ProgressKey::DROpeningDlg)) {
            game->UpdateItemShadows(mScenario, false, true);
            ShowWordsUntilRead(ProgressKey::DROpeningDlg, "comicswindowtekerotxt");
            return EStep::kHeld;
        }
    }
    mScenario->PlaySound("openredony", false);
    mLit = true;
    WriteKey(ProgressKey::DRShutterOpened, 1);
    return EStep::kStay;
}

CSceneWindow::EStep CDarkRoom::StepLit()
{
    if (HasGameState())
        mPuzzleSolved = IsKeySet(ProgressKey::DRPuzleIsFinished);
    if (!mFirstLitTickDone) {
        if (!IsFlightRunning()) {
            const char* words = ObjectsElsewhereWords();
            if (IsCarried(kBuildPlan) && words)
                ShowLabelDialog(words);
            mFirstLitTickDone = true;
            return EStep::kHeld;
        }
    } else if (mPlateLeftMidway) {
        TellThePlate();
        return EStep::kLeft;
    } else if (mPlanWordsDue && SayThePlanPutAway()) {
        return EStep::kHeld;
    } else if (mBuildPlanWanted) {
        mBuildPlanWanted = false;
        ShowBuildPlan(true);
    } else if (mPuzzleSolved && !mScenarioFinished) {
        ReplaceFirstPicture(mAfterPuzzleImage);
        mScenarioFinished = true;
        CGameMain::GetInstance()->SwapSplashScreen(kPrintStory);
        return EStep::kLeft;
    } else if (!mPuzzleSolved && mWrongItemUsed && !IsFlightRunning()) {
        AnswerWithWords("no_correct_item_to_use");
        mWrongItemUsed = false;
    }
    if (StepStory() != EStep::kStay)
        return EStep::kLeft;
    if (!BothPlaced())
        LendBoxPictureToHeldItem();
    return EStep::kStay;
}

CSceneWindow::EStep CDarkRoom::StepStory()
{
    CGameMain* game = CGameMain::GetInstance();
    if (HasGameState()) {
        if (ReadFlag(ProgressKey::MuseumFinished) && !mWayOnTaken) {
            mWayOnTaken = true;
            if (SayWhatIsLeft())
                return EStep::kStay;
            game->SwapSplashScreen(kVoyageStory);
            return EStep::kLeft;
        }
        if (!IsKeySet(ProgressKey::DRComeBackDlg)) {
            // One window at a time: the plan once the words before it are
            // read, then its words, which speak of it, once it is closed.
            if (IsCovered())
                return EStep::kStay;
            if (!mComeBackPlanShown) {
                ShowBuildPlan(false);
                mComeBackPlanShown = true;
                return EStep::kStay;
            }
            ShowWordsUntilRead(ProgressKey::DRComeBackDlg, ComeBackWords());
            return EStep::kLeft;
        }
    }
    if ((mFirstMoviePlayed || mScenarioFinished) && !mWayOnTaken) {
        if (mScenarioFinished) {
            WriteKey(ProgressKey::DRScenarioFinished, 1);
            WriteKey(ProgressKey::MuseumFinished, 1);
            if (SayWhatIsLeft())
                mWayOnTaken = true;
            else
                ShowWordsKeptUntilRead("comicsEndOfLevel");
        } else {
            game->SwapMapScreen(kPuzzleScript);
        }
        mFirstMoviePlayed = false;
    }
    return EStep::kStay;
}

bool CDarkRoom::SayWhatIsLeft()
{
    // The story may move on, but the rooms still holding things stay open
    // from the town's map, and so does the professor's study while its list
    // is undone: the words name them and lead there, where the airfield
    // waits too, rather than fly the player away at once.
    const TString roomsLeft = NameMuseumRoomsLeft();
    const bool houseLeft = !ReadFlag(ProgressKey::ProfHauseFinished);
    if (roomsLeft.Length() == 0 && !houseLeft)
        return false;
    if (roomsLeft.Length() == 0)
        ShowLabelDialog("comicsEndHouseLeft");
    else
        ShowLabelDialog(houseLeft ? "comicsEndRoomsLeftHouseLeft" : "comicsEndRoomsLeft", roomsLeft);
    return true;
}

bool CDarkRoom::OnMouseUp(const TPoint& point)
{
    if (!mScenario)
        return true;
    if (mLit) {
        ClickLit(point);
        return true;
    }
    if (!mLampOn) {
        // Nothing is found in the dark: whatever is in hand goes back, and
        // the words say why and where the lamp is.
        if (CGameMain* game = CGameMain::GetInstance())
            game->ReturnItemToInventory(point.x, point.y);
        AnswerWithWords(NoLampWords());
        return true;
    }
    const CGameItem* picked = mScenario->PickItemAt(point.x, point.y, nullptr);
    mScenario->ProcessClick();
    if (picked && picked->name == kCrank) {
        mCrankFound = true;
        WriteKey(ProgressKey::DRShutterOpenWait, 1);
    }
    // The hunt's last find takes the lamp back in the same step: a game
    // saved while the find flies keeps the find, which lands on the resume,
    // and no lamp beside it.
    if (picked && IsHuntPicked()) {
        PutTheLampAway();
        mLampSpentWithLastFind = true;
    }
    return true;
}

bool CDarkRoom::IsHuntPicked() const { return mCrankFound && UnpickedItems() <= 0; }

void CDarkRoom::PutTheLampAway()
{
    // The lamp goes, and only the lamp (the player may hold an object the
    // boxes still need); no word about it follows.
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetSelectedInventoryIndex(-1);
    SpendItem(kLamp);
}

void CDarkRoom::ClickLit(const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    mScenario->PickItemAt(point.x, point.y, nullptr);
    mScenario->ProcessClick();
    CGameItem* box = mScenario->UpdateItemHover(point.x, point.y);
    // Both objects back, the puzzle waits behind its place.
    if (LightsPlaces() && mScenario->HitTestNamedPlace(point.x, point.y, kPuzzlePlace)) {
        game->SwapMapScreen(kPuzzleScript);
        return;
    }
    if (!box || mPuzzleSolved) {
        // Until both objects are back, the trays say what they wait for;
        // anywhere else a thing in hand is of no use, and the words say so.
        if (!box && !BothPlaced() && IsOnTheTrays(point)) {
            game->ReturnItemToInventory(point.x, point.y);
            ShowLabelDialog(kTraysWaitWords);
        } else {
            RefuseHeldItem(point);
        }
        return;
    }
    CGameItem* carried = game->GetSelectedInventoryItem();
    if (carried && carried->name == box->name) {
        PutBack(*box, *carried, point);
    } else if (carried) {
        game->ReturnItemToInventory(point.x, point.y);
        mWrongItemUsed = true;
    } else if (IsCarried(box->name)) {
        // The words name the thing the place wants.
        AnswerWithWords("no_inv_item_selected", LabelText(TString(kObjectNameLabel) + box->name));
        mBuildPlanWanted = true;
    } else if (const char* words = IsCarried(kBuildPlan) ? ObjectsElsewhereWords() : nullptr) {
        // The box's object is still to find: the words say where.
        AnswerWithWords(words);
    }
    if (!BothPlaced())
        return;
    SpendItem(kBuildPlan, {{ProgressKey::DRObjectsPutBack, 1}});
    // The words of the plan put away are kept now, and said once the
    // plate's story has been told over the room.
    KeepWordsForLater(kPlanPutAwayWords);
    mPlanWordsDue = true;
    ReplaceFirstPicture(mAfterLightImage);
    TellThePlate();
}

std::optional<TString> CDarkRoom::NameOfAThingPlacedHere(const CGameItem& held) const
{
    return NameOfAThingABoxTakes(held, kObjectNameLabel);
}

bool CDarkRoom::SayThePlanPutAway()
{
    mPlanWordsDue = false;
    return ShowWordsKeptUntilRead(kPlanPutAwayWords);
}

void CDarkRoom::TellThePlate()
{
    mPlateLeftMidway = false;
    mFirstMoviePlayed = true;
    if (CGameMain* game = CGameMain::GetInstance())
        game->SwapSplashScreen(kPlateStory);
}

void CDarkRoom::PutBack(CGameItem& box, CGameItem& carried, const TPoint& point)
{
    mObjectsPlaced = mObjectsPlaced == 0 ? 1 : 2;
    FillBox(box, carried, point, {{ProgressKey::DRObjsOnPlace, mObjectsPlaced}});
}

bool CDarkRoom::OnMouseMove(const TPoint& point)
{
    if (!mLit) {
        mLightPoint = point;
        return true;
    }
    CLocationSceneWindow::OnMouseMove(point);
    if (mScenario)
        mScenario->UpdateItemHover(point.x, point.y);
    return true;
}

void CDarkRoom::ReplaceFirstPicture(const TString& image)
{
    if (!mScenario || mScenario->mLayeredSprites.empty() || image.Length() == 0)
        return;
    const TTexturePtr texture = TTexture::Get(image, 0);
    if (!texture)
        return;
    // The same sprite takes the picture, so that it keeps its place under the
    // room's other pictures.
    const TSpritePtr& first = mScenario->mLayeredSprites.front().sprite;
    first->SetTexture(texture);
    first->spec = AtOrigin(texture->GetWidth(), texture->GetHeight());
}

bool CDarkRoom::IsElsewhere(const char* object) const
{
    return !IsCarried(object) && mScenario && mScenario->FindItem(object, CGameItem::kStateBox);
}

const char* CDarkRoom::WordsByObjectsElsewhere(const TObjectsWords& words) const
{
    const bool arm = IsElsewhere(kArm);
    const bool staff = IsElsewhere(kStaff);
    if (arm && staff)
        return words.both;
    if (arm || staff)
        return arm ? words.arm : words.staff;
    return words.none;
}

const char* CDarkRoom::ObjectsElsewhereWords() const
{
    return WordsByObjectsElsewhere({"no_item_found_comics", "no_arm_found_comics", "no_staff_found_comics", nullptr});
}

const char* CDarkRoom::ComeBackWords() const
{
    return WordsByObjectsElsewhere(
        {"need_obj_back_dlg", "need_arm_back_dlg", "need_staff_back_dlg", "set_objs_back_dlg"});
}

const char* CDarkRoom::NoLampWords()
{
    if (IsCarried(kLamp))
        return "noFlashlight";
    // Once the pane is out, the lamp lies in the open case, behind no glass.
    return ReadFlag(ProgressKey::FerrandArmGlassOpened) ? "noLampInOpenCase" : "noLampYet";
}

bool CDarkRoom::IsOnTheTrays(const TPoint& point) const
{
    for (const std::unique_ptr<CUseablePlace>& place : mScenario->mPlaces)
        if (place->action == kPuzzlePlace && place->rect.Contains(point))
            return true;
    return false;
}

void CDarkRoom::DrawContent()
{
    if (mLit || !mScenario) {
        CLocationSceneWindow::DrawContent();
        return;
    }
    mSpriteRoot->Draw(IdentitySpec(), -1);
    mScenario->DrawItems(0);
    if (mFilterSprite)
        mFilterSprite->Draw(IdentitySpec(), -1);
}
