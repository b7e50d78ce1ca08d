/*
 * Runs the scraping puzzle on the scenario's list of special sprites, where each stain is one
 * entry and scraping erases it. Opening the screen prunes that list to the stains named in the
 * saved text, and `BoardTexts` turns what is left back into text. A click or a skip only changes
 * the list and raises `mStainRemoved`; `StepPuzzle` then tests the list and calls `Finish` once.
 * The blade is sampled once a tick, so clicks go by `mHasBlade` and not by the inventory itself.
 */
#include "game/scenes/library/ElbibRestaurator.h"

#include <algorithm>
#include <memory>

#include "game/overlay/GameMenu.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenes/ImageLock.h"
#include "game/scenes/library/RestorerCodec.h"
#include "game/shell/GameMain.h"

namespace {

// The solved key here is the one `Finish` hands over and `InitPuzzle` reads back, so all three
// must name the same key.
const CPuzzleSceneWindow::TSetup kSetup{.screenId = ScreenId(EScreen::ElbibRestaurator),
                                        .skipFunction = "SkipRestaurator",
                                        .skipWord = "Rest",
                                        .layers = {kBackgroundLayer},
                                        .skipTwin = "SkipRestauratorDisabled",
                                        .skipEnd = TSkipButton::EEnd::kTwoFlashes,
                                        .solvedKey = ProgressKey::EBRestauratorFinished};
constexpr const char* kBlade = "restorer_blade";
constexpr const char* kFinishedWords = "dlg_elbibrest_restore_finished";
// The blade scrapes where its edge is, above the pointer's tip.
constexpr int32_t kBladeAbovePointer = 20;
// A stain's faintest pixels do not stop the blade.
constexpr int32_t kStainAlphaThreshold = 20;
constexpr float kOpaque = 255.0f;

// The scene's bars lie over the easel's left edge and pass on the clicks
// they leave (the blade put back on its slot): those are not on the
// painting.
bool OnTheBars(const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    const CGameMenu* bars = game ? game->GetHudBar() : nullptr;
    return bars && bars->GetScreenRect().Contains(point);
}

// False also when there is no game or nothing is selected.
bool HoldsBlade()
{
    CGameMain* game = CGameMain::GetInstance();
    const CGameItem* held = game ? game->GetSelectedInventoryItem() : nullptr;
    return held && held->name == kBlade;
}

}  // namespace

TWindow* CElbibRestaurator::Create() { return new CElbibRestaurator; }

TClassId CElbibRestaurator::ClassId() { return ClassIdOf(&CElbibRestaurator::Create); }

CElbibRestaurator::CElbibRestaurator() : CPuzzleSceneWindow(kSetup) {}

CElbibRestaurator::~CElbibRestaurator()
{
    StopScene();
    // Called from this destructor because `BoardTexts` is virtual: once the base destructor runs,
    // this class's override is no longer reached.
    KeepBoard();
    // The stains left are kept by name: the scene is loaded afresh next time.
    mKeepsScenario = BuiltInPreload();
}

void CElbibRestaurator::Init(TWindowStyle& style)
{
    CPuzzleSceneWindow::Init(style);
    mInitialised = true;
}

void CElbibRestaurator::InitPuzzle(TWindowStyle&)
{
    // The bar has no item list to show here.
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetMiniGameMode(true);
    mStainRemoved = false;
    mHasBlade = false;
    mFinished = IsKeySet(ProgressKey::EBRestauratorFinished);
    SayLastWordsAgainIf(mFinished);
    if (!mScenario)
        return;
    // Each stain is given its picture's mean alpha; one without a sprite or texture keeps the
    // alpha it had.
    for (const std::unique_ptr<CSpecialSprite>& stain : mScenario->mSpecialSprites)
        if (stain->sprite && stain->sprite->GetTexture())
            stain->alpha = MeanAlpha(stain->sprite->GetTexture());
    // The save key tells a board never saved from one scraped bare, as both have an empty names
    // text. Without this test a first visit would hand `Restore` that empty text and lose every
    // stain.
    if (!HasGameState() || !ReadFlag(RestorerCodec::kSaveKey))
        return;
    RestorerCodec::Restore(ReadKey(RestorerCodec::kNamesKey), mScenario->mSpecialSprites);
    // The next tick tells whether any stain is left.
    mStainRemoved = true;
}

TBoardTexts CElbibRestaurator::BoardTexts() const
{
    CGameScenario* scenario = LiveScenario();
    // Before `Init` has run to its end the list may not be pruned yet, so nothing is offered for
    // saving.
    if (!mInitialised || !scenario)
        return {};
    return {{RestorerCodec::kNamesKey, RestorerCodec::SaveText(scenario->mSpecialSprites)},
            {RestorerCodec::kSaveKey, "1"}};
}

bool CElbibRestaurator::IsTaskDone() const
{
    const CGameScenario* scenario = LiveScenario();
    return IsPuzzleSolved() || (scenario && RestorerCodec::IsRestored(scenario->mSpecialSprites));
}

// Averages the top byte of each pixel: a picture of two pixels with alphas 255 and 0 gives 127.5.
float CElbibRestaurator::MeanAlpha(const TTexturePtr& texture)
{
    TImageLock lock(texture);
    const TLockedPixels& image = lock.image;
    if (!lock.IsLocked() || image.width <= 0 || image.height <= 0)
        return kOpaque;
    // 64 bits wide, as a 32-bit sum would overflow after about 16.8 million opaque pixels.
    uint64_t sum = 0;
    for (int32_t y = 0; y < image.height; ++y) {
        // The stride counts pixels, not bytes, and may exceed the width, so rows are stepped by
        // it.
        const uint32_t* row = image.pixels + size_t(y) * size_t(image.stride);
        for (int32_t x = 0; x < image.width; ++x)
            sum += row[x] >> 24;
    }
    return float(double(sum) / (double(image.width) * double(image.height)));
}

bool CElbibRestaurator::OnTimer()
{
    mHasBlade = HoldsBlade();
    return CPuzzleSceneWindow::OnTimer();
}

bool CElbibRestaurator::OnMouseUp(const TPoint& point)
{
    if (OnTheBars(point))
        return false;
    if (!mHasBlade) {
        AnswerWithWords("dlg_elbibrest_no_blade_cought");
        return true;
    }
    RemoveStainAt(point);
    // Reached even when the scrape hits nothing: a miss with the blade arms the skip too.
    ArmSkip();
    return true;
}

void CElbibRestaurator::RemoveStainAt(const TPoint& point)
{
    if (!mScenario)
        return;
    // A click at (200, 150) tests the stains at (200, 130).
    const TPoint edge(point.x, point.y - kBladeAbovePointer);
    RestorerCodec::TStains& stains = mScenario->mSpecialSprites;
    // The first stain hit in list order is the one taken, so overlapping stains need a click each.
    const auto hit = std::find_if(stains.begin(), stains.end(), [&edge](const std::unique_ptr<CSpecialSprite>& stain) {
        return stain->sprite && stain->sprite->HitTest(edge, IdentitySpec(), kStainAlphaThreshold, -1);
    });
    if (hit == stains.end())
        return;
    stains.erase(hit);
    mStainRemoved = true;
}

void CElbibRestaurator::SkipGame()
{
    if (!mScenario)
        return;
    // Only empties the list; the finish is left to the next `StepPuzzle`, as after a last scrape.
    mScenario->mSpecialSprites.clear();
    mStainRemoved = true;
}

CSceneWindow::EStep CElbibRestaurator::StepPuzzle()
{
    // The flag is raised only where `mScenario` was found set, so it is used here without a test.
    // It also spares scanning the list on ticks when nothing changed.
    if (mStainRemoved && !mFinished) {
        if (RestorerCodec::IsRestored(mScenario->mSpecialSprites))
            Finish();
        mStainRemoved = false;
    }
    return EStep::kStay;
}

void CElbibRestaurator::SayLastWords() { ShowLabelDialog(kFinishedWords); }

void CElbibRestaurator::Finish()
{
    SayLastWords();
    SpendItem(kBlade, {{ProgressKey::EBRestauratorFinished, 1}});
    // Keeps `StepPuzzle` from coming here again, which would repeat the words and spend the blade
    // twice.
    mFinished = true;
}

void CElbibRestaurator::DrawContent()
{
    CPuzzleSceneWindow::DrawContent();
    CSceneWindow::DrawContent();
    if (mScenario)
        mScenario->DrawSprites();
}
