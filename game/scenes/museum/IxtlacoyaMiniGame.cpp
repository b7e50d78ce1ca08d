#include "game/scenes/museum/IxtlacoyaMiniGame.h"

#include <memory>
#include <vector>

#include "core/anim/AnimatedSprite.h"
#include "core/base/Log.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Text.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"

namespace {

using EList = IxtlacoyaLists::EList;
using EPlacement = IxtlacoyaLists::EPlacement;
using EHideState = IxtlacoyaLists::EHideState;

constexpr TImageLayerKeys kLightPhotoLayer{"photoLight", "plW", "plH", "pLx", "pLy"};
constexpr TImageLayerKeys kDarkPhotoLayer{"photoDark", "pdW", "pdH", "pDx", "pDy"};
const CPuzzleSceneWindow::TSetup kSetup{.screenId = ScreenId(EScreen::IxtlacoyaMiniGame),
                                        .skipFunction = "SkipIxtlacoyaMiniGame",
                                        .skipWord = "IxtlacoyaMini",
                                        .layers = {kBackgroundLayer, kLightPhotoLayer, kDarkPhotoLayer},
                                        .skipFlashFromCorner = TSkipButton::kTempleFlashFromCorner,
                                        .solvedKey = ProgressKey::Ixtlacoya_minigame_finish};

constexpr const char* kSwapToLibrary = "scr = SetActualScreen(gMuseumBibliothequeID);SwapMapScreen(scr);";

constexpr const char* kCircle = "circle1";
constexpr const char* kFigureItem = "ixtlacoyabot";
constexpr const char* kFigurePicture = "images/big_sprites/ixtlacoyawindow/ixtlacoyabot";
const TVec2 kFigureCentre(622, 384);
constexpr float kHideFadeStep = 0.1f;
// The finish test's value when no hidden object fades in.
constexpr int32_t kSteadyFade = 5;
// The item under the pointer grows by a tenth; the second factor is the
// float nearest 1 / 1.1, so that the two give exactly 1.0 again.
constexpr float kHoverScale = 1.1f;
constexpr float kHoverUnscale = 0.9090909f;
// The compare click's circle is centred this far right of and below it.
constexpr int32_t kCircleOffset = 10;
// Any point inside the drawn rectangle hits, so hidden places can be found.
constexpr int32_t kAnyPixel = -1;

bool Hits(TSprite& sprite, const TPoint& point) { return sprite.HitTest(point, IdentitySpec(), kAnyPixel, -1); }

}  // namespace

TWindow* CIxtlacoyaMiniGame::Create() { return new CIxtlacoyaMiniGame; }

TClassId CIxtlacoyaMiniGame::ClassId() { return ClassIdOf(&CIxtlacoyaMiniGame::Create); }

CIxtlacoyaMiniGame::CIxtlacoyaMiniGame() : CPuzzleSceneWindow(kSetup) {}

CIxtlacoyaMiniGame::~CIxtlacoyaMiniGame()
{
    PutBackCarriedItem();
    KeepBoard();
    // A finished game's scene is not needed again; one that a preload built
    // was never this window's to delete.
    KeepScenarioUntil(ProgressKey::Ixtlacoya_minigame_compare_finish);
}

void CIxtlacoyaMiniGame::Init(TWindowStyle& style)
{
    CPuzzleSceneWindow::Init(style);
    mInitialised = true;
}

void CIxtlacoyaMiniGame::PostCreate(TWindowStyle& style)
{
    CPuzzleSceneWindow::PostCreate(style);
    if (ItemsLeftToCarry() == 0)
        ShowPairsLeft();
}

void CIxtlacoyaMiniGame::InitPuzzle(TWindowStyle& style)
{
    CGameMain* game = CGameMain::GetInstance();
    // The bar has no item list to show here.
    if (game)
        game->SetMiniGameMode(true);
    mCompareActive = mCompareWon = false;
    mLists.Build({style.GetStrings("inserting_item"), style.GetStrings("selecting_item"),
                  style.GetStrings("compare_items"), style.GetStrings("hidding_item")});
    mFigure.Load(kFigurePicture, kFigureCentre);
    mFadeCounter = kSteadyFade;
    if (HasGameState() && ReadFlag(IxtlacoyaLists::kSaveKey))
        RestoreState();
    mPairsLeft = mLists.PairsLeft();
}

void CIxtlacoyaMiniGame::RestoreState()
{
    for (EList list : IxtlacoyaLists::kLists)
        if (!mLists.RestoreText(list, ReadKey(IxtlacoyaLists::StateKey(list))))
            TraceLog("CIxtlacoyaMiniGame: %s read up to a broken record", IxtlacoyaLists::StateKey(list));
    // The marks come back on the found objects: the pair's second name is
    // its colour object.
    for (const IxtlacoyaLists::TEntry& pair : mLists.List(EList::Compare))
        if (pair.state)
            FreezeMark(pair.otherName, std::nullopt);
}

TBoardTexts CIxtlacoyaMiniGame::BoardTexts() const
{
    if (!mInitialised)
        return {};
    // An answer is the player's from the click on: kept as its circle will
    // leave the lists, while the circle still runs.
    IxtlacoyaLists answered = mLists;
    if (answered.IsCirclePending())
        answered.MatchComparePair(mClickedName, mBlackAndWhiteName);
    TBoardTexts texts;
    for (EList list : IxtlacoyaLists::kLists)
        texts.emplace_back(IxtlacoyaLists::StateKey(list), answered.SaveText(list));
    texts.emplace_back(IxtlacoyaLists::kSaveKey, "1");
    return texts;
}

bool CIxtlacoyaMiniGame::OnMouseUp(const TPoint& point)
{
    if (mScenario) {
        std::vector<std::unique_ptr<CSpecialSprite>>& items = mScenario->mSpecialSprites;
        const size_t count = items.size();
        for (size_t i = 0; i < count; ++i)
            if (ClickItem(*items[i], point))
                return true;
    }
    if (mCompareActive && !mCompareWon && mLists.TakeCompareClick(point.x, point.y))
        AnswerCompareClick(point);
    return true;
}

bool CIxtlacoyaMiniGame::ClickItem(CSpecialSprite& item, const TPoint& point)
{
    if (!item.sprite || mLists.GetInsertState(item.name) == EPlacement::Waiting ||
        mLists.GetSelectState(item.name) != EPlacement::Waiting)
        return false;
    if (!item.carried && Hits(*item.sprite, point) && !IsAnyItemHeld()) {
        item.carried = true;
        mCarriedSpec = item.sprite->spec;
        mScenario->PlaySound("OnSelect", false);
        return true;
    }
    // A click with an item in hand always ends the carry, wherever it lands;
    // the same click may then pick up another item.
    if (item.carried)
        DropItem(item, point);
    return false;
}

void CIxtlacoyaMiniGame::DropItem(CSpecialSprite& item, const TPoint& point)
{
    ArmSkip();
    const TString target = FindDropTarget(point, item.name);
    // A placed item is no longer drawn; one dropped elsewhere snaps back.
    item.sprite->spec = mCarriedSpec;
    item.carried = false;
    if (target.Length() == 0) {
        mScenario->PlaySound("OnPlace1", false);
        return;
    }
    mLists.MarkSelected(item.name);
    mLists.SetInsertFlag(target, true);
    mScenario->PlaySound("OnPlace2", false);
}

void CIxtlacoyaMiniGame::PutBackCarriedItem() const
{
    // The scene outlives the window: an item still marked carried would be
    // in hand on the next visit, with no spot left to snap back to.
    CGameScenario* scenario = LiveScenario();
    if (!scenario)
        return;
    for (const std::unique_ptr<CSpecialSprite>& item : scenario->mSpecialSprites) {
        if (!item->sprite || !item->carried)
            continue;
        item->sprite->spec = mCarriedSpec;
        item->carried = false;
    }
}

bool CIxtlacoyaMiniGame::IsAnyItemHeld() const
{
    for (const std::unique_ptr<CSpecialSprite>& item : mScenario->mSpecialSprites)
        if (item->sprite && item->carried && mLists.GetInsertState(item->name) != EPlacement::Waiting &&
            mLists.GetSelectState(item->name) == EPlacement::Waiting)
            return true;
    return false;
}

TString CIxtlacoyaMiniGame::FindDropTarget(const TPoint& point, const TString& carried) const
{
    for (const std::unique_ptr<CSpecialSprite>& item : mScenario->mSpecialSprites) {
        if (!item->sprite || mLists.GetInsertState(item->name) != EPlacement::Waiting || !Hits(*item->sprite, point))
            continue;
        // Only the first place under the point counts.
        return mLists.IsSelectPair(item->name, carried) ? item->name : TString();
    }
    return TString();
}

void CIxtlacoyaMiniGame::AnswerCompareClick(const TPoint& point)
{
    mClickPosition = TVec2(float(point.x + kCircleOffset), float(point.y + kCircleOffset));
    if (!mScenario)
        return;
    // A click on nothing keeps the names of the click before.
    for (const std::unique_ptr<CSpecialSprite>& item : mScenario->mSpecialSprites) {
        if (!item->sprite || !Hits(*item->sprite, point))
            continue;
        mClickedName = item->name;
        if (const TString twin = IxtlacoyaLists::BlackAndWhiteTwin(item->name); twin.Length() > 0)
            mBlackAndWhiteName = twin;
        break;
    }
    if (CSpecialSprite* circle = mScenario->FindSprite(kCircle, false); circle && circle->animSprite)
        circle->animSprite->Play("DoAnim");
    mScenario->PlaySound("Select", false);
}

void CIxtlacoyaMiniGame::FreezeMark(const TString& object, std::optional<TVec2> at) const
{
    CSpecialSprite* picture = mScenario->FindSprite(object, false);
    CSpecialSprite* mark = mScenario->FindSprite(object, true);
    if (!picture || !picture->sprite || !mark || !mark->animSprite)
        return;
    mark->animSprite->SetCurrentFrame(mark->animSprite->GetFrameCount() - 1);
    mark->animSprite->SetPosition(at.value_or(picture->sprite->spec.GetPosition()));
}

void CIxtlacoyaMiniGame::SkipGame()
{
    // The items still to carry vanish; their places stay hidden.
    for (size_t i = 0; mScenario && i < mScenario->mSpecialSprites.size(); ++i) {
        const CSpecialSprite& item = *mScenario->mSpecialSprites[i];
        if (item.sprite && !item.carried && mLists.GetInsertState(item.name) != EPlacement::Waiting &&
            mLists.GetSelectState(item.name) == EPlacement::Waiting)
            mLists.MarkSelected(item.name);
    }
    // Every difference left is found, its mark on it: the counter comes to
    // none before the words that say all five were found.
    const std::vector<IxtlacoyaLists::TEntry> pairs = mLists.List(EList::Compare);
    for (const IxtlacoyaLists::TEntry& pair : pairs)
        if (mLists.MatchComparePair(pair.name, pair.otherName) && mScenario)
            FreezeMark(pair.otherName, std::nullopt);
    mCompareWon = true;
    // The placing phase's comic has nothing left to tell.
    WriteKey(ProgressKey::Ixtlacoya_minigame_insert_finish, 1);
}

CSceneWindow::EStep CIxtlacoyaMiniGame::StepPuzzle()
{
    if (mCompareActive) {
        ShowPairsLeft();
        mFadeCounter = kSteadyFade - mLists.StepHideFade(kHideFadeStep);
    }
    if (HasGameState()) {
        if (mCompareActive)
            ShowWordsUntilRead(ProgressKey::Ixtlacoya_minigame_insert_finish, "comicswindow");
        if (ReadFlag(ProgressKey::Ixtlacoya_minigame_compare_finish) && StepEpilogue() == EStep::kLeft)
            return EStep::kLeft;
        // Only once no found object still fades in.
        if (!IsKeySet(ProgressKey::Ixtlacoya_minigame_compare_finish) && mCompareWon && mFadeCounter == kSteadyFade) {
            WriteKey(ProgressKey::Ixtlacoya_minigame_finish, 1);
            ShowWordsUntilRead(ProgressKey::Ixtlacoya_minigame_compare_finish, "compareOk");
        }
    }
    mPairsLeft = mLists.PairsLeft();
    if (mPairsLeft == 0)
        mCompareWon = true;
    StepCircle();
    return EStep::kStay;
}

void CIxtlacoyaMiniGame::ShowPairsLeft()
{
    TWindow* child = FindChild("itemleft");
    if (!child || !child->IsKindOf(TText::ClassId()))
        return;
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    const TString label = strings ? strings->GetString("itemleft") : TString();
    static_cast<TText*>(child)->SetText(TString::Format("%s %d", label.CStr(), int(mPairsLeft)));
}

void CIxtlacoyaMiniGame::StepCircle()
{
    if (!mLists.IsCirclePending())
        return;
    CSpecialSprite* circle = mScenario->FindSprite(kCircle, false);
    if (!circle || !circle->animSprite ||
        circle->animSprite->GetCurrentFrame() != circle->animSprite->GetFrameCount() - 1)
        return;
    if (mLists.MatchComparePair(mClickedName, mBlackAndWhiteName))
        FreezeMark(mClickedName, mClickPosition);
    mLists.EndCircle();
}

CSceneWindow::EStep CIxtlacoyaMiniGame::StepEpilogue()
{
    if (!IsKeySet(ProgressKey::IxtlacoyaSecondDialogSaid)) {
        // Played after the scale, the photograph's words name the door it
        // opened.
        ShowWordsUntilRead(ProgressKey::IxtlacoyaSecondDialogSaid, ReadFlag(ProgressKey::MuseumBibDoorOpened)
                                                                       ? "museum_hidden_room_info_opened"
                                                                       : "museum_hidden_room_info");
        return EStep::kStay;
    }
    if (!IsKeySet(ProgressKey::IxtlacoyaLastDialogSaid)) {
        StepFigure();
        return EStep::kStay;
    }
    // Offered every tick until the library's screen has taken over.
    return LeaveScreen(kSwapToLibrary);
}

void CIxtlacoyaMiniGame::StepFigure()
{
    if (!mFigure.IsShown()) {
        mFigure.Show();
        return;
    }
    switch (mFigure.Step()) {
    case THandOverPicture::EStep::kOpaque:
        // The game leads on to the library either way: once its hidden door
        // is open, the staff's words send the player through it.
        ShowLabelDialog(ReadFlag(ProgressKey::MuseumBibDoorOpened) ? "IxtlacoyaStickDoorOpen"
                                                                   : "IxtlacoyaSecondDialogIxtlacoyaStick");
        break;
    case THandOverPicture::EStep::kShowing:
        // The words say the staff goes into the inventory: once they are
        // read it does, before its time is up.
        if (CGameMain* game = CGameMain::GetInstance(); game && game->GetOpenTextBoxCount() > 0)
            break;
        [[fallthrough]];
    case THandOverPicture::EStep::kDue:
        FlyFigureToInventory();
        WriteKey(ProgressKey::IxtlacoyaLastDialogSaid, 1);
        break;
    default:
        break;
    }
}

void CIxtlacoyaMiniGame::FlyFigureToInventory()
{
    mFigure.FlyToInventory();
    CGameMain* game = CGameMain::GetInstance();
    CGameItem* figure = mScenario->FindItem(kFigureItem, -1);
    if (game && figure)
        game->AddItemToInventory(*figure);
}

void CIxtlacoyaMiniGame::DrawContent()
{
    CPuzzleSceneWindow::DrawContent();
    DrawItems();
    mFigure.Draw();
}

void CIxtlacoyaMiniGame::DrawItems()
{
    if (!mScenario) {
        mCompareActive = true;
        return;
    }
    for (const std::unique_ptr<CSpecialSprite>& item : mScenario->mSpecialSprites) {
        if (!item->sprite) {
            DrawFoundMark(*item);
            continue;
        }
        if (mLists.GetInsertState(item->name) == EPlacement::Waiting)
            continue;
        switch (mLists.GetSelectState(item->name)) {
        case EPlacement::Waiting:
            DrawCarriable(*item);
            break;
        case EPlacement::Placed:
            break;
        case EPlacement::NotListed:
            DrawSceneObject(*item);
            break;
        }
    }
    DrawCircle();
    mCompareActive = ItemsLeftToCarry() == 0;
}

int32_t CIxtlacoyaMiniGame::ItemsLeftToCarry() const
{
    if (!mScenario)
        return 0;
    int32_t left = 0;
    for (const std::unique_ptr<CSpecialSprite>& item : mScenario->mSpecialSprites)
        if (item->sprite && mLists.GetInsertState(item->name) != EPlacement::Waiting &&
            mLists.GetSelectState(item->name) == EPlacement::Waiting)
            ++left;
    return left;
}

void CIxtlacoyaMiniGame::DrawCarriable(CSpecialSprite& item)
{
    TSprite& sprite = *item.sprite;
    if (item.carried) {
        sprite.spec = TDrawSpec(TVec2(float(mLastMousePoint.x), float(mLastMousePoint.y)), 1.0f, 1.0f, 0);
        sprite.Draw(IdentitySpec(), -1);
        return;
    }
    if (!Hits(sprite, mLastMousePoint)) {
        sprite.Draw(IdentitySpec(), -1);
        return;
    }
    sprite.spec.transform.Scale(kHoverScale);
    sprite.Draw(IdentitySpec(), -1);
    sprite.spec.transform.Scale(kHoverUnscale);
}

void CIxtlacoyaMiniGame::DrawSceneObject(CSpecialSprite& item)
{
    float alpha = 0.0f;
    if (mLists.GetHideState(item.name, alpha) == EHideState::NotListed)
        ++mFadeCounter;
    else
        item.sprite->spec.alpha = alpha;
    item.sprite->Draw(IdentitySpec(), -1);
}

void CIxtlacoyaMiniGame::DrawFoundMark(CSpecialSprite& item)
{
    // Matched objects keep fading in while their marks are drawn.
    if (mLists.RevealIfMatched(item.name) && item.animSprite &&
        IxtlacoyaLists::BlackAndWhiteTwin(item.name).Length() > 0)
        item.animSprite->Draw(IdentitySpec(), -1);
}

void CIxtlacoyaMiniGame::DrawCircle()
{
    CSpecialSprite* circle = mLists.IsCirclePending() ? mScenario->FindSprite(kCircle, false) : nullptr;
    if (!circle || !circle->animSprite)
        return;
    circle->animSprite->SetPosition(mClickPosition);
    circle->animSprite->Draw(IdentitySpec(), -1);
}
