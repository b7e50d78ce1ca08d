/*
 * Runs a room search in two rounds that ends at a hidden door. Each tick StepProgress turns the
 * game's keys into the window's flags: the first round's end is recorded, the scale's flag brings
 * the put-away things back, and their end swaps to the scale screen. Once the scale is done, the
 * same step shows the open door's layer and starts its dust a tick later. OnMouseUp and
 * DrawContent follow mSecondSearch and mScaleFinished, so a click answers by the stage the last
 * tick found. Picks may also give notes, whose keys StepProgress reads on a later tick.
 */
#include "game/scenes/museum/MuseumBibliotheque.h"

#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/graphics/Texture.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/SceneText.h"
#include "game/scenes/WordList.h"
#include "game/scenes/museum/PutAwayFinds.h"
#include "game/shell/LabelText.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenSwapText.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::MuseumBibliotheque),
                            .introEffect = nullptr,
                            .introPoint = TPoint(0, 0),
                            .ambientSounds = false,
                            .showsMapButton = true,
                            .consumesPress = false};
constexpr int32_t kDoorLayer = 1;
constexpr int32_t kGlowLayer = 9;
constexpr const char* kNoBagDialog = "MuseumBibliothequeAllItemCollectedNoBag";
constexpr const char* kScaleDialog = "MuseumBibliothequeScaleUnlocked";
constexpr const char* kScaleThingsLeftDialog = "MuseumBibliothequeScaleThingsLeft";
constexpr const char* kScaleWaitsDialog = "MuseumBibliothequeScaleWaits";
// The scale's place, lit while its things are searched for.
constexpr const char* kScalePlace = "glow2";
constexpr int32_t kScaleScreen = ScreenId(EScreen::MuseumScale);
// The things put away after the first round that the second brings back,
// the diary first: its pick gives the build plan.
const std::span<const char* const> kSecondSearch = TheScalesThings().items;
// Equal to kNoteState, so the diary's pick passes the note test in OnMouseUp and reaches
// GiveNotesOf; the other things come back in state 3 and do not.
constexpr int32_t kDiaryState = 5;
constexpr int32_t kSecondSearchState = 3;
constexpr int32_t kNoteState = 5;
// The scale's place lies under this point.
constexpr int32_t kScalePlaceX = 800, kScalePlaceY = 265;

}  // namespace

TWindow* CMuseumBibliotheque::Create() { return new CMuseumBibliotheque; }

TClassId CMuseumBibliotheque::ClassId() { return ClassIdOf(&CMuseumBibliotheque::Create); }

CMuseumBibliotheque::CMuseumBibliotheque() : CLocationSceneWindow(kSetup) {}

CMuseumBibliotheque::~CMuseumBibliotheque()
{
    StopScene();
    // The glow belongs to this window and not to the scenario, so its sprites are released here
    // whether or not the scenario stays.
    if (mDoorGlow)
        mDoorGlow->ReleaseSprites();
    // Until the door has been used the scenario is kept, so a player who leaves halfway finds the
    // search as it was.
    if (IsKeySet(ProgressKey::MuseumBibFinished))
        DeleteScenarios({mScenarioId});
}

void CMuseumBibliotheque::Init(TWindowStyle& style)
{
    MakeDoorGlow(style);
    CLocationSceneWindow::Init(style);
}

// Every early return leaves mDoorGlow null, so a style without "door_glow", or a picture that does
// not load, means a room without a glow; each use of it tests for null.
void CMuseumBibliotheque::MakeDoorGlow(const TWindowStyle& style)
{
    const TString file = style.GetString("door_glow", "");
    if (file.Length() == 0)
        return;
    const TTexturePtr texture = TTexture::Get(file, 0);
    if (!texture)
        return;
    auto glow = std::make_unique<CGameItem>();
    glow->name = "HiddenDoorGlow";
    glow->text = "museumbibiliothec";
    glow->x = float(style.GetInt("glowX", 599));
    glow->y = float(style.GetInt("glowY", 33));
    glow->width = float(texture->GetWidth());
    glow->height = float(texture->GetHeight());
    // Position is the top left corner: at the default x of 599, a picture 80 wide has its centre
    // at 639. The slot lies on the centre too, so the item is at home where it stands.
    glow->centerX = glow->x + glow->width * 0.5f;
    glow->centerY = glow->y + glow->height * 0.5f;
    glow->slotX = glow->centerX;
    glow->slotY = glow->centerY;
    glow->layer = kGlowLayer;
    glow->state = CGameItem::kStateBox;
    glow->inScene = 0;
    glow->inventorySpriteName = file;
    glow->notListed = true;
    // A resting box item pulses its picture while hovered: the glow shows
    // that way once the scale is balanced.
    glow->inventorySprite = TSprite::Create(0, texture);
    mDoorGlow = std::move(glow);
}

// Null without a scenario, with fewer than two background layers, or when layer 1 has no picture;
// callers must test it.
TSpritePtr CMuseumBibliotheque::DoorLayer() const
{
    if (!mScenario || mScenario->mBgLayers.size() < 2)
        return nullptr;
    CBgLayer* layer = mScenario->GetBgLayer(kDoorLayer);
    return layer ? layer->sprite : nullptr;
}

void CMuseumBibliotheque::RestoreProgress()
{
    if (mScenario)
        mScenario->PlaySound("park", true);
    // The layer is set from the saved key in both directions, so a door opened on an earlier visit
    // shows open and a closed one is hidden.
    if (const TSpritePtr door = DoorLayer(); door && HasGameState())
        door->SetVisible(IsKeySet(ProgressKey::MuseumBibDoorOpened));
}

bool CMuseumBibliotheque::OnTimer()
{
    // The library's dust and light, once a window.
    if (!mIntroEffectsStarted)
        mIntroEffectsStarted =
            StartEffect("PorLeftParticle3", TPoint(850, 350)) && StartEffect("PowderLeftParticle", TPoint(500, 550));
    return CLocationSceneWindow::OnTimer();
}

CSceneWindow::EStep CMuseumBibliotheque::StepProgress()
{
    if (!HasGameState())
        return EStep::kStay;
    // The opening words' variable has its key's name.
    ShowWordsUntilRead(ProgressKey::MuseumBibliothequeOpened, ProgressKey::MuseumBibliothequeOpened);
    // GiveNotesOf sets EnableFerrandArm at the diary's pick; the plan's own key follows here, on a
    // later tick.
    if (!IsKeySet(ProgressKey::ShowBuildPlan) && ReadFlag(ProgressKey::EnableFerrandArm))
        WriteKey(ProgressKey::ShowBuildPlan, 1);

    // Read before the test for an empty list: coming back from a balanced scale, the player would
    // otherwise be sent to it again at once.
    if (ReadFlag(ProgressKey::MuseumScaleFinished))
        mScaleFinished = true;
    if (RemainingItems() < 1) {
        WriteKey(ProgressKey::MuseumBibAllObjFound, 1);
        // The second round's key is written further down, after its things are back. On the tick
        // that starts the round the list may still be empty, but the key is not yet set, so the
        // scale does not open too early.
        if (IsKeySet(ProgressKey::MuseumBibSecondRound) && !mScaleFinished) {
            ShowSystemCursor();
            if (CUseablePlace* scale = mScenario->HitTestNamedPlace(kScalePlaceX, kScalePlaceY, kScalePlace))
                scale->glowing = false;
            WriteKey(ProgressKey::MuseumBibScaleFound, 1);
            RunSceneText(SwapToScreenText(kScaleScreen));
            return EStep::kLeft;
        }
    }
    const bool allFound = IsKeySet(ProgressKey::MuseumBibAllObjFound);
    if (allFound)
        WriteKey(ProgressKey::MuseumBibAllObjFoundOk, 1);
    // Read before the door may open below, so this tick still sees it shut and the dust waits for
    // the next one.
    const bool doorOpen = IsKeySet(ProgressKey::MuseumBibDoorOpened);
    if (ReadFlag(ProgressKey::MuseumScaleInfoPicked)) {
        mSecondSearch = true;
        BringBackTheSecondSearch();
        WriteKey(ProgressKey::MuseumBibSecondRound, 1);
    }
    OpenTheDoorOnceTheScaleIsDone(doorOpen);

    if (mDoorEffectStarted)
        return EStep::kStay;
    // The door's dust rises the tick after it opened, and on each visit.
    if (doorOpen) {
        StartEffect("HiddenDoorParticle", TPoint(631, 240));
        mDoorEffectStarted = true;
        return EStep::kStay;
    }
    // Once the no-bag words have been shown, this visit offers no scale words by itself; a click
    // on the scale still gives them.
    if (mNoBagDialogOffered)
        return EStep::kStay;
    if (allFound && !mSecondSearch) {
        ShowLabelDialog(kNoBagDialog);
        mNoBagDialogOffered = true;
    } else if (mSecondSearch && !mScaleDialogOffered && !IsKeySet(ProgressKey::MuseumBibScaleFound) && !IsCovered()) {
        // After the room's own words: opened with them, these would lie on
        // top and be read first.
        ShowScaleWords();
        mScaleDialogOffered = true;
    }
    return EStep::kStay;
}

// With none picked, the general words are shown; with three of eight picked, the other five are
// listed by their "sc10008_thing_" labels. With all picked nothing is shown. A thing the scenario
// lacks counts as neither found nor left.
void CMuseumBibliotheque::ShowScaleWords()
{
    std::vector<TString> left;
    bool anyFound = false;
    for (const char* name : kSecondSearch) {
        const CGameItem* item = mScenario->FindItem(name, -1);
        anyFound = anyFound || (item && item->picked);
        if (item && !item->picked)
            left.push_back(LabelText(("sc10008_thing_" + std::string(name)).c_str()));
    }
    if (!anyFound)
        ShowLabelDialog(kScaleDialog);
    else if (!left.empty())
        ShowLabelDialog(kScaleThingsLeftDialog, ListInWords(left));
}

void CMuseumBibliotheque::BringBackTheSecondSearch()
{
    bool broughtBack = false;
    for (const char* name : kSecondSearch) {
        const int32_t state = std::strcmp(name, "prof_diary") == 0 ? kDiaryState : kSecondSearchState;
        // The call stands before the "or" so that it runs for each name; the other way round, the
        // first success would skip the rest.
        broughtBack = BringBackPutAwayItem(name, state) || broughtBack;
    }
    if (broughtBack)
        mScenario->ProcessClick();
}

// Runs each tick. Without a door layer the opened key is not written, so the dust does not rise,
// though the door's place still answers a click.
void CMuseumBibliotheque::OpenTheDoorOnceTheScaleIsDone(bool doorOpen)
{
    if (!mScaleFinished) {
        if (mDoorGlow)
            mDoorGlow->hovered = false;
        return;
    }
    if (mDoorGlow)
        mDoorGlow->hovered = true;
    const TSpritePtr door = DoorLayer();
    if (!doorOpen && door) {
        door->SetVisible(true);
        WriteKey(ProgressKey::MuseumBibDoorOpened, 1);
    }
}

bool CMuseumBibliotheque::OnMouseUp(const TPoint& point)
{
    if (!mScenario)
        return true;
    const CGameItem* picked = mScenario->PickItemAt(point.x, point.y, nullptr);
    if (picked && HasGameState() && picked->state == kNoteState)
        GiveNotesOf(*picked);
    mScenario->ProcessClick();
    CUseablePlace* place = mScenario->HitTestPlaces(point.x, point.y);
    // The scale through the arch waits for what it must weigh: before the
    // professor's note of it, and while those things are still to find.
    const bool onTheScale = !picked && place && place->action == kScalePlace;
    // Before the second round only the scale's place answers, and the door stays silent even if
    // the scale is done.
    if (!mSecondSearch) {
        if (onTheScale)
            ShowLabelDialog(kScaleWaitsDialog);
        return true;
    }
    if (onTheScale && !mScaleFinished)
        ShowScaleWords();
    if (mScaleFinished) {
        // Once the scale is balanced only the door answers.
        if (place && place->action == "openDR") {
            // Written before the swap, as the destructor reads this key to decide whether the
            // scenario goes.
            WriteKey(ProgressKey::MuseumBibFinished, 1);
            ShowSystemCursor();
            RunSceneText(SwapToModalText(place->target, '"') + ";");
        }
        return true;
    }
    if (picked || !place || (place->action != "open" && place->action != kScalePlace))
        return true;
    ShowSystemCursor();
    // An "open" place may overlap the scale's, so the glow to put out is then looked up by name
    // under the same point.
    CUseablePlace* glow =
        place->action == kScalePlace ? place : mScenario->HitTestNamedPlace(point.x, point.y, kScalePlace);
    if (glow)
        glow->glowing = false;
    return true;
}

void CMuseumBibliotheque::GiveNotesOf(const CGameItem& picked)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    const std::string action = picked.effect.CStr();
    // The quotes are part of the search, so a longer name that merely begins the same, such as
    // 'ProfBagInfo2', does not match. The two tests are independent: an action naming both gives
    // both.
    if (action.find("'ProfBagInfo'") != std::string::npos) {
        game->AddInventoryItem("misc/gui_item_cetli", "bagcetli", "bag_cetli", "misc/gui_item_cetli", nullptr);
        WriteKey(ProgressKey::MuseumOldSuitcaseCodeFound, 1);
    }
    if (action.find("'ProfDiary'") != std::string::npos) {
        // The arm's way opens before the plan reaches the bag.
        WriteKey(ProgressKey::EnableFerrandArm, 1);
        game->AddInventoryItem("museumbibiliothecwindow/buildplan", "buildplan", "Build_plan",
                               "museumbibiliothecwindow/buildplan", nullptr);
    }
}

void CMuseumBibliotheque::DrawContent()
{
    CLocationSceneWindow::DrawContent();
    if (!mScenario)
        return;
    // The glow stands over every layer's items: the scene's layers end
    // long before the glow's own.
    if (mDoorGlow && mScaleFinished)
        mDoorGlow->DrawInScene(mDoorGlow->layer);
    // A click puts a glow out; it lights again until the scale is done.
    if (mSecondSearch && !mScaleFinished)
        mScenario->LightGlow2Places();
}
