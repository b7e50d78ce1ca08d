#include "game/scenes/village/BoatEngine.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <tuple>

#include "core/base/Log.h"
#include "core/graphics/Texture.h"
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
                                        .stepBeforeSkipButton = true,
                                        .solvedKey = ProgressKey::BoatEngineIsFinished,
                                        .taskLine = "boatengine_task"};

const CPuzzleSceneWindow::TBoardKeys kBoardKeys{ProgressKey::Boat_engine_save, ProgressKey::Boat_engine_wires};

constexpr const char* kEngineItem = "ship_engine";
constexpr const char* kEnginePicture = "images/big_sprites/boatenginewindow/ship_engine";
const TVec2 kEngineCentre(512, 340);

// The wires are drawn in a pale cloth that their strand's colour tints:
// four wires lie on the board, four colours tell them apart.
const TVec4 kStrandColours[] = {
    {0.784f, 0.188f, 0.118f, 1.0f},  // red
    {0.165f, 0.353f, 0.659f, 1.0f},  // blue
    {0.878f, 0.690f, 0.125f, 1.0f},  // ochre
    {0.227f, 0.478f, 0.204f, 1.0f},  // green
};
// A mark's number in its wire's colour darkened, to read on the enamel.
constexpr float kInkShade = 0.7f;

constexpr const char* kLugPicture = "images/sprites/boatengine/wire_lug";
constexpr const char* kPlatePicture = "boatengine/terminal_plate";
constexpr const char* kTagPicture = "boatengine/reach_tag";
constexpr int32_t kPlatePointSize = 17;
constexpr int32_t kTagPointSize = 17;
// A terminal's number stands this far above it, or below one in the
// screen's lower half: where no wire leaves a terminal of the board.
constexpr float kPlateOffset = 44.0f;
constexpr float kScreenMiddle = 384.0f;
// A mark sits on its wire this far from the terminal it tells of, past
// the terminal's washer and the light round it.
constexpr float kMarkDistance = 58.0f;
// Marks closer than this touch (the tag is 30 px across); a crowded one
// slides on by this step.
constexpr float kMarkClearance = 36.0f;
constexpr float kMarkSlide = 4.0f;
const TVec4 kEngraving(0.23f, 0.14f, 0.03f, 1.0f);
// A single-precision step, widened: the pulse takes 20 ticks each way.
constexpr float kPulseStep = 0.05f;

}  // namespace

TWindow* CBoatEngine::Create() { return new CBoatEngine; }

TClassId CBoatEngine::ClassId() { return ClassIdOf(&CBoatEngine::Create); }

CBoatEngine::CBoatEngine() : CPuzzleSceneWindow(kSetup), mSolvedBefore(IsKeySet(ProgressKey::BoatEngineIsFinished)) {}

CBoatEngine::~CBoatEngine()
{
    KeepBoard();
    StopScene();
}

TBoardTexts CBoatEngine::BoardTexts() const
{
    // The wires as the player left them come back on the next visit, a
    // close of the game included, and a wired engine shows the chain the
    // player made.
    if (!mBoard)
        return {};
    return BoardKept(kBoardKeys, mBoard->KeptText());
}

void CBoatEngine::InitPuzzle(TWindowStyle& style)
{
    // The scene is built anew on each visit, unless a preload found it.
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
    mStartShown = HasGameState() && IsKeySet(ProgressKey::BoatEngineStartDlg);
    mCheckPending = false;
    mEngine.Load(kEnginePicture, kEngineCentre);
    mLug = TTexture::Get(kLugPicture, 0);
    mTerminalPlate.emplace(kPlatePicture, kPlatePointSize);
    mReachTag.emplace(kTagPicture, kTagPointSize);
    if (mSolvedBefore) {
        // Wired on an earlier visit: the engine shows its chain, and the
        // next tick hands the engine over if it never came (the game was
        // left meanwhile), then says the words that lead on. Its wires are
        // those the player's last click left, swung apart again or not; a
        // game saved while a wired engine kept none shows the skip's chain.
        if (!RestoreBoard(kBoardKeys, [this](const TString& text) { return mBoard->RestoreKept(text); }))
            mBoard->Skip();
        ShowPlacedWires();
        mCheckPending = true;
        return;
    }
    if (RestoreBoard(kBoardKeys, [this](const TString& text) { return mBoard->RestoreKept(text); })) {
        // Left whole before its tick came (the skip, then a close): it ends
        // now.
        mCheckPending = true;
    } else if (const size_t laid = mBoard->PlaceRandomWires(); laid < WireBoard::kStartWires) {
        TraceLog("CBoatEngine: %zu of the %zu start wires laid: no more can start the board", laid,
                 WireBoard::kStartWires);
    }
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
        if (HasGameState())
            ShowWordsUntilRead(ProgressKey::BoatEngineStartDlg, "boat_engine_start_dlg");
    }
    StepPulse();
    return EStep::kStay;
}

void CBoatEngine::ChainComplete()
{
    WriteKey(ProgressKey::BoatEngineIsFinished, 1);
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

TVec4 CBoatEngine::StrandColour(int32_t strand)
{
    constexpr int32_t count = int32_t(std::size(kStrandColours));
    return kStrandColours[((strand % count) + count) % count];
}

TString CBoatEngine::TerminalLabel(int32_t id) { return TString::Format("%d", id + 1); }

std::optional<TVec2> CBoatEngine::TerminalCentre(int32_t id) const
{
    for (const CBoatConnector& connector : mConnectors)
        if (connector.id == id)
            return connector.Centre();
    return std::nullopt;
}

std::vector<CBoatEngine::TReachMark> CBoatEngine::ReachMarks() const
{
    std::vector<TReachMark> marks;
    if (!mBoard)
        return marks;
    // Wires leaving a terminal close together, or crossing, would lay one
    // mark over another: the later slides on along its wire, no further
    // than the wire's middle.
    const auto crowded = [&](const TVec2& at) {
        return std::any_of(marks.begin(), marks.end(),
                           [&](const TReachMark& mark) { return (mark.centre - at).Length() < kMarkClearance; });
    };
    for (size_t wire = 0; wire < mWires.size(); ++wire) {
        const WireBoard::TWire& rules = mBoard->Wires()[wire];
        const std::optional<TVec2> first = TerminalCentre(rules.first);
        const std::optional<TVec2> second = TerminalCentre(rules.second);
        if (!rules.placed || !mWires[wire].picture || !first || !second)
            continue;
        // The marks sit between the terminals, each nearer its own: a wire
        // too short for both carries none.
        const float length = (*second - *first).Length();
        if (length < 2.0f * kMarkDistance)
            continue;
        const TVec2 direction = (*second - *first) * (1.0f / length);
        for (const auto& [end, from, sign] :
             {std::tuple(rules.first, *first, 1.0f), std::tuple(rules.second, *second, -1.0f)}) {
            float distance = kMarkDistance;
            while (distance + kMarkSlide <= length * 0.5f && crowded(from + direction * (sign * distance)))
                distance += kMarkSlide;
            marks.push_back({wire, end, mBoard->Reach(wire, end), from + direction * (sign * distance)});
        }
    }
    return marks;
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
    DrawTerminalLabels();
    DrawWires();
    DrawReachMarks();
    mEngine.Draw();
}

void CBoatEngine::DrawTerminalLabels() const
{
    for (const CBoatConnector& connector : mConnectors) {
        const TVec2 centre = connector.Centre();
        const float offset = centre.y <= kScreenMiddle ? -kPlateOffset : kPlateOffset;
        mTerminalPlate->Draw(TerminalLabel(connector.id), centre + TVec2(0.0f, offset), kEngraving);
    }
}

void CBoatEngine::DrawWires() const
{
    for (size_t wire = 0; wire < mWires.size(); ++wire) {
        const TSpritePtr& picture = mWires[wire].picture;
        if (!picture)
            continue;
        picture->spec.color = StrandColour(mBoard->Strand(wire));
        picture->Draw(IdentitySpec(), -1);
    }
    for (size_t wire = 0; mLug && wire < mWires.size(); ++wire) {
        const WireBoard::TWire& rules = mBoard->Wires()[wire];
        if (!rules.placed || !mWires[wire].picture)
            continue;
        for (const int32_t end : {rules.first, rules.second})
            if (const std::optional<TVec2> centre = TerminalCentre(end))
                mLug->DrawAt(centre->x, centre->y, 1.0f, 1.0f, 0.0f, 0);
    }
}

void CBoatEngine::DrawReachMarks() const
{
    for (const TReachMark& mark : ReachMarks()) {
        const TVec4 colour = StrandColour(mBoard->Strand(mark.wire));
        const TVec4 ink(colour.x * kInkShade, colour.y * kInkShade, colour.z * kInkShade, 1.0f);
        mReachTag->Draw(mark.reach ? TerminalLabel(*mark.reach) : TString("x"), mark.centre, ink);
    }
}
