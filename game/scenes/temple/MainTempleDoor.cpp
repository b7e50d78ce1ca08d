#include "game/scenes/temple/MainTempleDoor.h"

#include <vector>

#include "core/graphics/Texture.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/UseablePlace.h"
#include "game/scenes/WordList.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"

namespace {

constexpr int32_t kScreenId = ScreenId(EScreen::MainTempleDoor);
constexpr const char* kMovie = "main_temple_door_open";
constexpr size_t kLeafCount = 12;
constexpr float kLeafScale = 0.25f;

struct TCrystal {
    const char* item;
    const char* key;
};
constexpr TCrystal kCrystals[CMainTempleDoor::kCrystalCount] = {
    {"foldkristaly", ProgressKey::MainTempleDoorFoldInserted},
    {"vizkristaly", ProgressKey::MainTempleDoorVizInserted},
    {"levegokristaly", ProgressKey::MainTempleDoorLevegoInserted},
    {"tuzkristaly", ProgressKey::MainTempleDoorTuzInserted},
};
// A crystal's name as a sentence says it: the label of this and its item.
constexpr const char* kCrystalNameLabel = "sc10025_crystal_";
// The door and its sockets, clicked with nothing in hand while crystals
// are missing: the words name those carried, those still in their
// temples, or both.
constexpr const char* kDoorPlace = "door";
constexpr const char* kWaitsForCarried = "door_waits_carried";
constexpr const char* kWaitsForTemples = "door_waits_temples";
constexpr const char* kWaitsForBoth = "door_waits_both";
// A crystal clicked on the door or on another's socket: the words name the
// socket it fits.
constexpr const char* kWrongSocket = "wrong_socket";

const TCrystal* FindCrystal(const TString& item)
{
    for (const TCrystal& crystal : kCrystals)
        if (item == crystal.item)
            return &crystal;
    return nullptr;
}

}  // namespace

TWindow* CMainTempleDoor::Create() { return new CMainTempleDoor; }

TClassId CMainTempleDoor::ClassId() { return ClassIdOf(&CMainTempleDoor::Create); }

CMainTempleDoor::CMainTempleDoor() : mLeaves({kLeafCount, kLeafScale, true})
{
    mLayerOrder.animationsUnderItems = true;
    if (CGameMain* game = CGameMain::GetInstance()) {
        game->StopScenarioSounds();
        // A player who comes without all four crystals leaves by the map.
        game->SetMapAvailable(true);
    }
}

CMainTempleDoor::~CMainTempleDoor()
{
    if (CGameScenario* scenario = StopScene())
        DeleteScenario(scenario->mId);
}

void CMainTempleDoor::Init(TWindowStyle& style)
{
    StartSceneTimer();
    CGameMain* game = CGameMain::GetInstance();
    if (game)
        game->SetActualScreen(kScreenId);
    TWindow::Init(style);
    mSpriteRoot = TSprite::Create(0);
    // The background fills its rectangle from the window's corner.
    if (const TString image = style.GetString("bgimage", ""); image.Length() > 0) {
        TSpritePtr background = TSprite::Create(0, TTexture::Get(image, 0));
        background->spec =
            TDrawSpec(TVec2(float(style.GetInt("BGw", 0)) * 0.5f, float(style.GetInt("BGh", 0)) * 0.5f), 1.0f, 1.0f, 0);
        mSpriteRoot->AddChild(background);
    }
    if (LoadScenario(style)) {
        mScenario->PlaySound("bgeff", true);
        // No hint points at an item here: the crystals come from the
        // inventory.
        mScenario->mItemHuntActive = false;
    }
    if (game)
        game->SetMiniGameMode(false);
    mLeaves.Start();
    if (mScenario)
        RestoreCrystals();
}

void CMainTempleDoor::SayWhatTheDoorWaitsFor()
{
    std::vector<TString> carried, inTheirTemples;
    for (const TCrystal& crystal : kCrystals) {
        const CGameItem* item = mScenario->FindItem(crystal.item, -1);
        if (item && item->inScene == 1)
            continue;
        (IsCarried(crystal.item) ? carried : inTheirTemples)
            .push_back(LabelText(TString(kCrystalNameLabel) + crystal.item));
    }
    if (carried.empty())
        ShowLabelDialog(kWaitsForTemples, ListInWords(inTheirTemples));
    else if (inTheirTemples.empty())
        ShowLabelDialog(kWaitsForCarried, ListInWords(carried));
    else
        ShowLabelDialog(kWaitsForBoth, ListInWords(carried), ListInWords(inTheirTemples));
}

void CMainTempleDoor::RestoreCrystals()
{
    for (const TCrystal& crystal : kCrystals) {
        CGameItem* item = mScenario->FindItem(crystal.item, -1);
        if (item && ReadFlag(crystal.key))
            item->inScene = 1;
    }
    CountCrystals();
}

void CMainTempleDoor::CountCrystals()
{
    mCrystalsSet = 0;
    for (const TCrystal& crystal : kCrystals)
        if (const CGameItem* item = mScenario->FindItem(crystal.item, -1); item && item->inScene == 1)
            ++mCrystalsSet;
}

bool CMainTempleDoor::OnTimer()
{
    if (!mScenario)
        return true;
    mLeaves.Step();
    if (HasGameState()) {
        mOpen = mOpen || mCrystalsSet >= kCrystalCount;
        CGameMain* game = CGameMain::GetInstance();
        if (mOpen && !mMovieAsked && game) {
            mMovieAsked = true;
            // The movie's screen may take the player on at once: nothing of
            // the window is touched after it.
            game->SwapSplashScreen(kMovie);
            return true;
        }
    }
    return mScenario->Update();
}

bool CMainTempleDoor::OnMouseUp(const TPoint& point)
{
    if (!mScenario)
        return true;
    CSceneWindow::OnMouseUp(point);
    CGameMain* game = CGameMain::GetInstance();
    CGameItem* held = game ? game->GetSelectedInventoryItem() : nullptr;
    if (!held) {
        const CUseablePlace* place = mScenario->HitTestPlaces(point.x, point.y);
        if (place && place->name == kDoorPlace && mCrystalsSet < kCrystalCount)
            SayWhatTheDoorWaitsFor();
        return true;
    }
    CGameItem* item = mScenario->FindItem(held->name, -1);
    if (!item)
        return true;
    if (!item->PlaceHolds(point)) {
        // A crystal that does not fit goes back to its own slot; on the door
        // or another socket the words say which socket it fits.
        mScenario->PlaySound("OnPlace1", false);
        game->ReturnItemToInventory(point.x, point.y);
        const CUseablePlace* place = mScenario->HitTestPlaces(point.x, point.y);
        if (place && place->name == kDoorPlace)
            AnswerWithWords(kWrongSocket, LabelText(TString(kCrystalNameLabel) + item->name));
        return true;
    }
    item->inScene = 1;
    game->SetSelectedInventoryIndex(-1);
    const TCrystal* crystal = FindCrystal(item->name);
    if (crystal)
        SpendItem(*held, {{crystal->key, 1}});
    else
        SpendItem(*held);
    mScenario->PlaySound("OnPlace2", false);
    CountCrystals();
    return true;
}
