#include "game/scenes/museum/MuseumScaleWindow.h"

#include <numbers>
#include <vector>

#include "core/base/Log.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameRandom.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/WordList.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"

namespace {

using EPan = ScaleModel::EPan;

constexpr int32_t kScreenId = ScreenId(EScreen::MuseumScale);
constexpr const char* kLibraryScript = "scripts/museumbibiliothec.lua";
// An object's name as a sentence says it: this and its item's name.
constexpr const char* kThingNameLabel = "sc10008_thing_";

// The scene's sprite entries besides the objects'.
constexpr size_t kBody = 0;
constexpr size_t kLeftPan = 2;
constexpr size_t kRightPan = 4;
constexpr size_t kBeam = 14;
struct THanging {
    size_t entry;
    EPan end;
};
constexpr THanging kBehindObjects[] = {{1, EPan::kLeft}, {2, EPan::kLeft}, {3, EPan::kRight}, {4, EPan::kRight}};
constexpr THanging kBeforeObjects[] = {{12, EPan::kLeft}, {13, EPan::kRight}};

constexpr int32_t kObjectHitThreshold = 20;

constexpr const char* kTagPicture = "museumscale/weight_tag";
constexpr int32_t kTagPointSize = 16;
// A tag hangs over the lower part of its object, where the front row's
// tags stay clear of the back row's and the pans' rails leave them seen.
constexpr float kTagDrop = 0.2f;
const TVec4 kTagInk(0.23f, 0.14f, 0.03f, 1.0f);

// The sprite's own place is where its object rests, and the saved text
// reads it: it is moved only for the draw.
void DrawAt(TSprite& sprite, TVec2 position, float radians)
{
    const TDrawSpec own = sprite.spec;
    sprite.spec.SetPosition(position);
    if (radians != 0.0f)
        sprite.spec.transform.Rotate(radians);
    sprite.Draw(IdentitySpec(), -1);
    sprite.spec = own;
}

bool HitsAt(TSprite& sprite, TVec2 position, const TPoint& point)
{
    const TDrawSpec own = sprite.spec;
    sprite.spec.SetPosition(position);
    const bool hit = sprite.HitTest(point, IdentitySpec(), kObjectHitThreshold, -1);
    sprite.spec = own;
    return hit;
}

}  // namespace

TWindow* CMuseumScaleWindow::Create() { return new CMuseumScaleWindow; }

TClassId CMuseumScaleWindow::ClassId() { return ClassIdOf(&CMuseumScaleWindow::Create); }

// The bar's "SkipMiniGame" reaches the skip through the scenario's hook; the
// kit's own skip function is bound as well, for scripts and developers.
CMuseumScaleWindow::CMuseumScaleWindow()
    : CPuzzleSceneWindow({.screenId = kScreenId,
                          .skipFunction = "SkipMuseumScale",
                          .skipWord = "Btn",
                          .layers = {kBackgroundLayer},
                          .solvedKey = ProgressKey::MuseumScaleFinished,
                          .taskLine = "museumscale_task"})
{}

CMuseumScaleWindow::~CMuseumScaleWindow()
{
    // An unfinished scale keeps its scene for the next visit; a scale that a
    // preload built never owned the scene it found.
    KeepScenarioUntil(ProgressKey::MuseumScaleFinished);
    KeepBoard();
}

void CMuseumScaleWindow::InitPuzzle(TWindowStyle&)
{
    CGameMain* game = CGameMain::GetInstance();
    // The bar shows the scale's objects, not the item list.
    if (game)
        game->SetMiniGameMode(true);
    mScale = ScaleModel();
    mFirstDialogShown = IsKeySet(ProgressKey::MuseumFirstDialog);
    mLeavePending = false;
    mMissingEntryLogged = false;
    mWeightTag.emplace(kTagPicture, kTagPointSize);
    if (mScenario && ReadFlag(ProgressKey::Muzeum_Scale_minigame_save))
        RestoreState();
    // Objects laid on an earlier visit bring the skip on again: the weights
    // saved with them may balance in no split the player can make.
    if (mScale.PlacedCount() > 0)
        ArmSkip();
    SayLastWordsAgainIf(IsKeySet(ProgressKey::MuseumScaleFinished));
}

void CMuseumScaleWindow::PostCreate(TWindowStyle& style)
{
    CPuzzleSceneWindow::PostCreate(style);
    CGameMain* game = CGameMain::GetInstance();
    if (!game || !mScenario || ReadFlag(ProgressKey::Muzeum_Scale_minigame_save))
        return;
    std::vector<TString> bar;
    for (size_t index = 0; index < game->GetMiniInventoryCount(); ++index)
        bar.push_back(game->GetMiniInventoryItem(index)->name);
    const int32_t kind = ScaleModel::OpeningKind(bar, [](int32_t n) { return GameRandomFloat(n, false, true); });
    if (CGameItem* item = kind < 0 ? nullptr : game->FindMiniInventoryItem(ScaleModel::ItemName(kind)))
        LayFromBar(*item, ScaleModel::TableSide(kind));
}

TSprite* CMuseumScaleWindow::Entry(size_t index) const
{
    if (!mScenario || index >= mScenario->mSpecialSprites.size())
        return nullptr;
    return mScenario->mSpecialSprites[index]->sprite.get();
}

bool CMuseumScaleWindow::LayFromBar(CGameItem& item, EPan pan)
{
    const int32_t kind = ScaleModel::KindOfItem(item.name);
    return kind >= 0 && Lay(kind, pan);
}

bool CMuseumScaleWindow::Lay(int32_t kind, EPan pan)
{
    const size_t index = size_t(ScaleModel::SpriteIndex(kind));
    TSprite* sprite = Entry(index);
    if (!sprite || !mScale.Place(kind, pan, mScenario->mSpecialSprites[index]->value, sprite->spec.GetPosition()))
        return false;
    sprite->spec.SetPosition(mScale.Placed(kind)->sprite);
    CGameMain* game = CGameMain::GetInstance();
    if (CGameItem* item = game ? game->FindMiniInventoryItem(ScaleModel::ItemName(kind)) : nullptr) {
        game->SetSelectedInventoryIndex(-1);
        // The object's place on the scale is kept as it leaves the bar.
        KeepBoard();
        SpendMiniItem(*item);
    }
    return true;
}

void CMuseumScaleWindow::PlaceObjectSprites()
{
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
        const ScaleModel::TPlaced* placed = mScale.Placed(kind);
        TSprite* sprite = Entry(size_t(ScaleModel::SpriteIndex(kind)));
        if (placed && sprite)
            sprite->spec.SetPosition(placed->sprite);
    }
}

EPan CMuseumScaleWindow::PanAt(const TPoint& point) const
{
    // A pan without its picture holds no point.
    const auto picture = [this](size_t index) {
        ScaleModel::TPanPicture pan;
        TSprite* sprite = Entry(index);
        if (const TTexturePtr texture = sprite ? sprite->GetTexture() : nullptr) {
            pan.position = sprite->spec.GetPosition();
            pan.width = texture->GetWidth();
            pan.height = texture->GetHeight();
        }
        return pan;
    };
    return mScale.PanAt(point, picture(kLeftPan), picture(kRightPan));
}

bool CMuseumScaleWindow::HitsObject(int32_t kind, TVec2 onScreen, const TPoint& point) const
{
    TSprite* sprite = Entry(size_t(ScaleModel::SpriteIndex(kind)));
    return sprite && HitsAt(*sprite, onScreen, point);
}

bool CMuseumScaleWindow::OnMouseUp(const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return true;
    CGameItem* held = game->GetSelectedMiniInventoryItem();
    // A carried object goes down first: the bar's item is not taken with it.
    if (mScale.CarriedKind() >= 0) {
        held = nullptr;
        game->SetSelectedMiniInventoryIndex(-1);
    }
    const EPan pan = mScenario ? PanAt(point) : EPan::kNone;
    if (held && pan != EPan::kNone) {
        // An item that is not one of the seven stays in hand.
        if (LayFromBar(*held, pan))
            ArmSkip();
        return true;
    }
    game->ReturnItemToMiniInventory(point.x, point.y);
    if (held || !mScenario)
        return true;
    mScale.Click(pan, [&](int32_t kind, TVec2 onScreen) { return HitsObject(kind, onScreen, point); });
    PlaceObjectSprites();
    return true;
}

void CMuseumScaleWindow::SkipGame()
{
    if (!mScenario)
        return;
    // The skip is the player's sure way on: every object the scale lacks
    // goes onto its side of the table, from the bar or, when a damaged saved
    // game lost it, from the scene's own picture of it.
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind)
        if (!mScale.Placed(kind))
            Lay(kind, ScaleModel::TableSide(kind));
    mScale.LevelOut();
    PlaceObjectSprites();
}

bool CMuseumScaleWindow::IsSkipOffered() const
{
    // Written as the library's last thing is found; an object a damaged
    // saved game lost is then laid from the scene's picture of it.
    if (IsKeySet(ProgressKey::MuseumBibScaleFound))
        return true;
    CGameMain* game = CGameMain::GetInstance();
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind)
        if (!mScale.Placed(kind) && !(game && game->FindMiniInventoryItem(ScaleModel::ItemName(kind))))
            return false;
    return true;
}

void CMuseumScaleWindow::RestoreState()
{
    ScaleModel::TDrawable drawable{};
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind)
        drawable[size_t(kind)] = Entry(size_t(ScaleModel::SpriteIndex(kind))) != nullptr;
    if (!mScale.Restore(ReadKey(ProgressKey::Muzeum_Scale_minigame_insert_items), drawable))
        TraceLog("CMuseumScaleWindow: saved objects dropped, damaged or without their pictures");
    PlaceObjectSprites();
}

TBoardTexts CMuseumScaleWindow::BoardTexts() const
{
    // Without its scene the scale never read what was kept.
    if (!mScenario)
        return {};
    return {{ProgressKey::Muzeum_Scale_minigame_insert_items, mScale.Save()},
            {ProgressKey::Muzeum_Scale_minigame_save, "1"}};
}

CSceneWindow::EStep CMuseumScaleWindow::StepPuzzle()
{
    StepBalance();
    if (StepDialogs() == EStep::kLeft)
        return EStep::kLeft;
    LendHeldPicture();
    return EStep::kStay;
}

void CMuseumScaleWindow::StepBalance()
{
    mScale.Step();
    if (!mScale.IsSolved() || !HasGameState())
        return;
    WriteKey(ProgressKey::MuseumScaleFinished, 1);
    if (IsKeySet(ProgressKey::MuseumScaleDoorOpened))
        return;
    SayLastWords();
    WriteKey(ProgressKey::MuseumScaleDoorOpened, 1);
}

void CMuseumScaleWindow::SayLastWords() { ShowLabelDialog("comicswindow"); }

CSceneWindow::EStep CMuseumScaleWindow::StepDialogs()
{
    CGameMain* game = CGameMain::GetInstance();
    bool barHasObjects = false;
    for (int32_t kind = 0; game && kind < ScaleModel::kKinds; ++kind)
        barHasObjects = barHasObjects || game->FindMiniInventoryItem(ScaleModel::ItemName(kind));
    if (!mFirstDialogShown) {
        mFirstDialogShown = true;
        // The first visit lays one object by itself: the words name what
        // lies on the pans already.
        const TString laid = ObjectsOnThePans();
        if (!barHasObjects)
            ShowWordsUntilRead(ProgressKey::MuseumFirstDialog, "MuseumScaleStartingDlgThereAreNotItems");
        else if (laid.Length() > 0)
            ShowWordsUntilRead(ProgressKey::MuseumFirstDialog, "MuseumScaleStartingDlgSomeLaid", true, laid);
        else
            ShowWordsUntilRead(ProgressKey::MuseumFirstDialog, "MuseumScaleStartingDlgThereAreItems");
        mLeavePending = !barHasObjects;
        return EStep::kStay;
    }
    if (barHasObjects || IsKeySet(ProgressKey::MuseumScaleFinished))
        return EStep::kStay;
    // The words are a modal dialog: the leave comes on the first tick after
    // the player has closed it.
    if (mLeavePending) {
        mLeavePending = false;
        if (game)
            game->SwapMapScreen(kLibraryScript);
        return EStep::kLeft;
    }
    if (mScale.PlacedCount() == 0) {
        mLeavePending = true;
        ShowLabelDialog("MuseumScaleSomeItemsMissingYetDlg");
    }
    return EStep::kStay;
}

TString CMuseumScaleWindow::ObjectsOnThePans() const
{
    std::vector<TString> names;
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind)
        if (mScale.Placed(kind))
            names.push_back(LabelText(TString(kThingNameLabel) + ScaleModel::ItemName(kind)));
    return ListInWords(names);
}

void CMuseumScaleWindow::LendHeldPicture() const
{
    CGameMain* game = CGameMain::GetInstance();
    CGameItem* held = game ? game->GetSelectedMiniInventoryItem() : nullptr;
    const CSpecialSprite* picture = held ? mScenario->FindSprite(held->name, false) : nullptr;
    if (!picture || !picture->sprite)
        return;
    const TTexturePtr texture = picture->sprite->GetTexture();
    if (!held->heldSprite || held->heldSprite->GetTexture() != texture)
        held->heldSprite = TSprite::Create(0, texture);
}

void CMuseumScaleWindow::UpdateSkipButton() { UpdateBarSkipButton(); }

TSprite* CMuseumScaleWindow::DrawableEntry(size_t index)
{
    TSprite* sprite = Entry(index);
    if (!sprite && !mMissingEntryLogged) {
        TraceLog("CMuseumScaleWindow: no picture at sprite entry %zu of the scene's %zu", index,
                 mScenario->mSpecialSprites.size());
        mMissingEntryLogged = true;
    }
    return sprite;
}

void CMuseumScaleWindow::DrawOnEnd(size_t index, EPan end)
{
    if (TSprite* sprite = DrawableEntry(index))
        DrawAt(*sprite, sprite->spec.GetPosition() + ScaleModel::EndOffset(end, mScale.ShownAngle()), 0.0f);
}

void CMuseumScaleWindow::DrawContent()
{
    // The background, then the scene's own root and layers with their items.
    CPuzzleSceneWindow::DrawContent();
    if (!mScenario)
        return;
    CSceneWindow::DrawContent();
    if (TSprite* body = DrawableEntry(kBody))
        body->Draw(IdentitySpec(), -1);
    for (const THanging& hanging : kBehindObjects)
        DrawOnEnd(hanging.entry, hanging.end);
    const int32_t carried = mScale.CarriedKind();
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
        const std::optional<TVec2> at = kind == carried ? std::nullopt : DrawnAt(kind);
        if (at)
            DrawAt(*DrawableEntry(size_t(ScaleModel::SpriteIndex(kind))), *at, 0.0f);
    }
    for (const THanging& hanging : kBeforeObjects)
        DrawOnEnd(hanging.entry, hanging.end);
    if (TSprite* beam = DrawableEntry(kBeam))
        DrawAt(*beam, beam->spec.GetPosition(), mScale.ShownAngle() * std::numbers::pi_v<float> / 180.0f);
    if (const std::optional<TVec2> at = carried < 0 ? std::nullopt : DrawnAt(carried))
        DrawAt(*DrawableEntry(size_t(ScaleModel::SpriteIndex(carried))), *at, 0.0f);
    for (const TWeightTag& tag : mWeightTag ? WeightTags() : std::vector<TWeightTag>())
        mWeightTag->Draw(TString::Format("%d", tag.weight), tag.centre, kTagInk);
}

std::optional<TVec2> CMuseumScaleWindow::DrawnAt(int32_t kind)
{
    const ScaleModel::TPlaced* placed = mScale.Placed(kind);
    if (!placed || !DrawableEntry(size_t(ScaleModel::SpriteIndex(kind))))
        return std::nullopt;
    if (kind == mScale.CarriedKind())
        return TVec2(float(mLastMousePoint.x), float(mLastMousePoint.y));
    if (placed->lifted)
        return std::nullopt;
    return mScale.OnScreen(*placed);
}

std::vector<CMuseumScaleWindow::TWeightTag> CMuseumScaleWindow::WeightTags()
{
    std::vector<TWeightTag> tags;
    for (int32_t kind = 0; mScenario && kind < ScaleModel::kKinds; ++kind) {
        const std::optional<TVec2> at = DrawnAt(kind);
        if (!at)
            continue;
        const TTexturePtr picture = Entry(size_t(ScaleModel::SpriteIndex(kind)))->GetTexture();
        const float drop = picture ? float(picture->GetHeight()) * kTagDrop : 0.0f;
        tags.push_back({kind, mScale.Placed(kind)->weight, *at + TVec2(0.0f, drop)});
    }
    return tags;
}
