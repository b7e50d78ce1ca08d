/*
 * Runs a puzzle screen in which loose pieces are carried into slots, for two temples told apart by
 * a table row. Clicks change the pieces, drawing finds out whether one is still loose, and a later
 * tick acts on that answer by setting the finished key and swapping screens. The pieces are built
 * before they are restored, and their state is given out for saving only after that.
 */
#include "game/scenes/temple/TempleOltarMini.h"

#include <utility>
#include <vector>

#include "game/scenario/GameScenario.h"
#include "game/scenes/SceneText.h"
#include "game/scenes/temple/TemplePuzzleSetup.h"
#include "game/shell/ScreenSwapText.h"

const std::array<TTempleOltarMiniRow, 2> kTempleOltarMinis = {{
    {"CAirTempleOltarMini",
     ScreenId(EScreen::AirTempleOltarMini),
     false,
     -1,
     ProgressKey::AirTempleMiniFinished,
     ScreenId(EScreen::AirTempleOltar),
     {ProgressKey::Air_temple_oltar_insert_items, ProgressKey::Air_temple_oltar_selecting_items,
      ProgressKey::Air_temple_oltar_save},
     "sc20025_task"},
    {"CEarthTempleOltarMini",
     ScreenId(EScreen::EarthTempleOltarMini),
     true,
     10,
     ProgressKey::EarthTempleMiniFinished,
     ScreenId(EScreen::EarthTempleOltar),
     {ProgressKey::Earth_temple_oltar_insert_items, ProgressKey::Earth_temple_oltar_selecting_items,
      ProgressKey::Earth_temple_oltar_save},
     "sc20022_task"},
}};

namespace {

CPuzzleSceneWindow::TSetup SetupOf(const TTempleOltarMiniRow& row)
{
    // The air row gives two layers, the earth row three with the foreground in the middle.
    std::vector<TImageLayerKeys> layers{kBackgroundLayer};
    if (row.foreground)
        layers.push_back(kForegroundLayer);
    layers.push_back(kSecondForegroundLayer);
    return AltarSetup(row.screenId, std::move(layers), row.finishedKey, row.taskLine);
}

}  // namespace

TClassId CTempleOltarMini::ClassId() { return ClassIdOf(&CTempleOltarMini::ClassId); }

// The row is held by reference, so it must outlive the window, as the rows of the constant table
// do.
CTempleOltarMini::CTempleOltarMini(const TTempleOltarMiniRow& row)
    : CPuzzleSceneWindow(SetupOf(row)), mRow(row), mPieces(row.slotThreshold)
{}

// This cannot wait for the base destructor: by then mPieces is gone and virtual calls no longer
// reach this class.
CTempleOltarMini::~CTempleOltarMini() { KeepBoard(); }

TBoardTexts CTempleOltarMini::BoardTexts() const { return mInitialised ? mPieces.Texts(mRow.saveKeys) : TBoardTexts(); }

void CTempleOltarMini::InitPuzzle(TWindowStyle& style)
{
    mSolved = false;
    mPieces.Build(style);
    mInitialised = true;
    mPieces.Restore(mRow.saveKeys);
}

bool CTempleOltarMini::OnMouseUp(const TPoint& point)
{
    // The click acts where it was let go, however fast the pointer came
    // there; the piece in hand is drawn there from now on too.
    mLastMousePoint = point;
    if (mScenario && mPieces.Click(*mScenario, mLastMousePoint))
        ArmSkip();
    return true;
}

void CTempleOltarMini::SkipGame()
{
    if (mScenario)
        mPieces.Skip(*mScenario);
}

CSceneWindow::EStep CTempleOltarMini::StepPuzzle()
{
    // Writing the key before leaving makes later ticks stop here, so the swap is not asked for
    // twice.
    if (!mSolved || !HasGameState() || IsKeySet(mRow.finishedKey))
        return EStep::kStay;
    WriteKey(mRow.finishedKey, 1);
    return LeaveScreen(SwapToScreenText(mRow.altarScreenId));
}

void CTempleOltarMini::DrawContent()
{
    CPuzzleSceneWindow::DrawContent();
    // Draw also answers whether a piece is still loose, so mSolved is as fresh as the last frame.
    // Without a scenario the altar counts as solved.
    mSolved = !mScenario || !mPieces.Draw(*mScenario, mLastMousePoint);
}
