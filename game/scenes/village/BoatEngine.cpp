#include "game/scenes/village/BoatEngine.h"

#include <memory>

#include "core/base/Log.h"
#include "core/script/LuaTable.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/village/VillageErrands.h"
#include "game/shell/GameMain.h"
#include "host/system/CRand.h"

namespace {

const CPuzzleSceneWindow::TSetup kSetup{.screenId = CBoatEngine::kScreenId,
                                        .skipFunction = "SkipBoatEngine",
                                        .skipWord = "BE",
                                        .layers = {},
                                        .skipEnd = TSkipButton::EEnd::kTwoFlashes,
                                        .stepBeforeSkipButton = true};

constexpr const char* kStartDialogKey = "BoatEngineStartDlg";
constexpr const char* kFinishedKey = "BoatEngineIsFinished";

constexpr const char* kEngineItem = "ship_engine";
constexpr const char* kEnginePicture = "images/big_sprites/boatenginewindow/ship_engine";
const TVec2 kEngineCentre(512, 340);

constexpr int32_t kSkipDelayWhenSolvedBefore = 100;
// A single-precision step, widened: the pulse takes 20 ticks each way.
constexpr float kPulseStep = 0.05f;

}  // namespace

TWindow* CBoatEngine::Create() { return new CBoatEngine; }

TClassId CBoatEngine::ClassId() { return ClassIdOf(&CBoatEngine::Create); }

CBoatEngine::CBoatEngine() : CPuzzleSceneWindow(kSetup), mSolvedBefore(IsKeySet(kFinishedKey)) {}

CBoatEngine::~CBoatEngine()
{
    StopTimer();
    if (CGameScenario* scenario = LiveScenario())
        scenario->StopAllSounds();
}

void CBoatEngine::InitPuzzle(TWindowStyle& style)
{
    // The board is built anew on each visit, and so is its scene, unless a
    // preload found it.
    mKeepsScenario = BuiltInPreload();
    std::vector<WireBoard::TWire> rules;
    mWires.clear();
    std::unique_ptr<TLuaTable> wireList{style.GetTable("WireList")};
    for (const TWireEntry& entry : ReadWireList(wireList.get())) {
        mWires.emplace_back(entry);
        rules.push_back(entry.wire);
        rules.back().hasPicture = mWires.back().picture != nullptr;
    }
    mConnectors.clear();
    std::unique_ptr<TLuaTable> connectorList{style.GetTable("ConnectorList")};
    for (const TConnectorEntry& entry : ReadConnectorList(connectorList.get()))
        mConnectors.emplace_back(entry);
    mBoard.emplace(std::move(rules), CRand);
    mStartShown = HasGameState() && IsKeySet(kStartDialogKey);
    mCheckPending = false;
    mEngine.Load(kEnginePicture, kEngineCentre);
    if (mSolvedBefore) {
        // Wired on an earlier visit: the engine shows its chain, and the
        // next tick hands the engine over if it never came (the game was
        // left meanwhile), then says the words that lead on.
        mBoard->Skip();
        ShowPlacedWires();
        mCheckPending = true;
        ArmSkipWithCountdown(kSkipDelayWhenSolvedBefore);
        return;
    }
    const size_t laid = mBoard->PlaceRandomWires();
    if (laid < WireBoard::kStartWires)
        TraceLog("CBoatEngine: %zu of the %zu start wires laid: no more can start the board", laid,
                 WireBoard::kStartWires);
    ShowPlacedWires();
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetMiniGameMode(true);
}

void CBoatEngine::ShowPlacedWires()
{
    for (size_t index = 0; index < mWires.size(); ++index)
        if (mWires[index].picture)
            mWires[index].picture->SetVisible(mBoard->Wires()[index].placed);
}

const CBoatConnector* CBoatEngine::ConnectorAt(const TPoint& point) const
{
    for (const CBoatConnector& connector : mConnectors)
        if (connector.Contains(point))
            return &connector;
    return nullptr;
}

bool CBoatEngine::OnMouseUp(const TPoint& point)
{
    // Connectors come with the board, at Init.
    const CBoatConnector* connector = ConnectorAt(point);
    if (!connector || mEngine.IsShown())
        return true;
    if (mBoard->Click(connector->id))
        ArmSkip();
    ShowPlacedWires();
    mCheckPending = true;
    return true;
}

bool CBoatEngine::OnMouseMove(const TPoint& point)
{
    if (!mScenario || mSolvedBefore)
        return true;
    mScenario->mMousePos = point;
    for (const CBoatConnector& connector : mConnectors)
        if (connector.picture && !connector.alwaysShown)
            connector.picture->SetVisible(connector.Contains(point));
    return true;
}

void CBoatEngine::SkipGame()
{
    if (!mBoard || mEngine.IsShown())
        return;
    mBoard->Skip();
    ShowPlacedWires();
    mCheckPending = true;
}

CSceneWindow::EStep CBoatEngine::StepPuzzle()
{
    if (mCheckPending) {
        mCheckPending = false;
        if (mBoard->IsComplete())
            ChainComplete();
    }
    if (mEngine.IsShown())
        StepHandOver();
    if (!mStartShown) {
        mStartShown = true;
        if (HasGameState()) {
            ShowLabelDialog("boat_engine_start_dlg");
            WriteKey(kStartDialogKey, 1);
        }
    }
    StepPulse();
    return EStep::kStay;
}

void CBoatEngine::ChainComplete()
{
    WriteKey(kFinishedKey, 1);
    if (mScenario && mScenario->FindItem(kEngineItem, -1) && !VillageErrands::EngineHandedOver())
        mEngine.Show();
    else
        ShowEndWords();
}

void CBoatEngine::StepHandOver()
{
    if (mEngine.Step() != THandOverPicture::EStep::kDue)
        return;
    mEngine.FlyToInventory();
    CGameMain* game = CGameMain::GetInstance();
    if (const CGameItem* engine = mScenario->FindItem(kEngineItem, -1); engine && game)
        game->AddItemToInventory(*engine);
    ShowEndWords();
}

// Their close leads on to the landing stage.
void CBoatEngine::ShowEndWords() { ShowLabelDialog("boat_engine_end_dlg"); }

void CBoatEngine::StepPulse()
{
    const double step = double(kPulseStep);
    if (!mPulseRising) {
        mPulseAlpha = float(double(mPulseAlpha) - step);
        if (mPulseAlpha <= 0.0f) {
            mPulseAlpha = 0.0f;
            mPulseRising = true;
        }
    } else {
        mPulseAlpha = float(double(mPulseAlpha) + step);
        if (mPulseAlpha >= 1.0f) {
            mPulseAlpha = 1.0f;
            mPulseRising = false;
        }
    }
}

void CBoatEngine::DrawContent()
{
    for (const CBoatConnector& connector : mConnectors) {
        if (!connector.picture)
            continue;
        if (connector.pulsing && connector.picture->IsVisible())
            connector.picture->spec.alpha = mPulseAlpha;
        connector.picture->Draw(IdentitySpec(), -1);
    }
    for (const CBoatWire& wire : mWires)
        if (wire.picture)
            wire.picture->Draw(IdentitySpec(), -1);
    mEngine.Draw();
}
