#include "game/scenes/temple/TempleOltar.h"

#include <algorithm>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/SceneText.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenSwapText.h"

namespace {

constexpr int32_t kDiaryState = 5;
constexpr const char* kDiaryMark = "'ProfDiary2'";
constexpr const char* kOpening = "skull";
constexpr const TTempleOltarMember kAir{ScreenId(EScreen::AirTempleOltar),  "oltarwin_04",
                                        ProgressKey::AirTempleFinished,     ProgressKey::AirTempleMiniFinished,
                                        ProgressKey::AirTempleAnimFinished, ScreenId(EScreen::AirTempleOltarMini)};
constexpr const TTempleOltarMember kEarth{
    ScreenId(EScreen::EarthTempleOltar),  "oltarwin_01",
    ProgressKey::EarthTempleFinished,     ProgressKey::EarthTempleMiniFinished,
    ProgressKey::EarthTempleAnimFinished, ScreenId(EScreen::EarthTempleOltarMini)};
constexpr const TTempleOltarMember kFire{ScreenId(EScreen::FireTempleOltar),  "oltarwin_02",
                                         ProgressKey::FireTempleFinished,     ProgressKey::FireTempleMiniFinished,
                                         ProgressKey::FireTempleAnimFinished, ScreenId(EScreen::FireTempleOltarMini)};
constexpr const TTempleOltarMember kWater{
    ScreenId(EScreen::WaterTempleOltar),  "oltarwin_03",
    ProgressKey::WaterTempleFinished,     ProgressKey::WaterTempleMiniFinished,
    ProgressKey::WaterTempleAnimFinished, ScreenId(EScreen::WaterTempleOltarMini)};
constexpr const TTempleOltarMember* kTemples[] = {&kAir, &kEarth, &kFire, &kWater};
// The closing words of the temple opened last say where the crystals lead.
constexpr const char* kLastWords = "comicswindowLast";

// The altar starts its two effects itself; it loops "bgeff", offers the map
// button and lets a press pass.
TLocationSetup SetupOf(const TTempleOltarMember& member)
{
    return {member.screenId, nullptr, TPoint(0, 0), true, true, false};
}

}  // namespace

TClassId CTempleOltar::ClassId() { return ClassIdOf(&CTempleOltar::ClassId); }

CTempleOltar::CTempleOltar(const TTempleOltarMember& member) : CLocationSceneWindow(SetupOf(member)), mMember(member) {}

CTempleOltar::~CTempleOltar()
{
    StopScene();
    // Until the opening was seen the altar keeps its scene: the items found
    // stay found, and the small altar's return finds it as it was.
    if (ReadFlag(mMember.openedKey))
        DeleteScenarios({mScenarioId});
}

void CTempleOltar::RestoreProgress()
{
    // The altar rests shut until its opening is played, and open after.
    mOpeningStarted = mOpeningFinished = ReadFlag(mMember.openedKey);
    if (mScenario) {
        const int32_t lastFrame = std::max(0, mScenario->GetSpecialAnimFrameCount(kOpening) - 1);
        mScenario->StopSpecialAnim(kOpening, mOpeningFinished ? lastFrame : 0);
    }
}

bool CTempleOltar::OnTimer()
{
    if (!mEffectsStarted)
        mEffectsStarted =
            StartEffect("PowderLeftParticle", TPoint(450, 350)) && StartEffect("PorLeftParticle4", TPoint(300, 300));
    return CLocationSceneWindow::OnTimer();
}

CSceneWindow::EStep CTempleOltar::StepProgress()
{
    if (!HasGameState())
        return EStep::kStay;
    if (!IsKeySet(mMember.smallAltarFinishedKey) && RemainingItems() < 1 && !IsFlightRunning())
        return HandOverToTheSmallAltar();
    if (ReadFlag(mMember.smallAltarFinishedKey) && !mOpeningFinished)
        Open();
    return EStep::kStay;
}

CSceneWindow::EStep CTempleOltar::HandOverToTheSmallAltar()
{
    // The item map holds the ticks while it is read: the hand-over comes on
    // the first tick after it closed.
    if (!mMapShown) {
        mMapShown = true;
        RunSceneText(TString("DisplayDialog{'scripts/item_map.lua',type='") + mMember.mapPiece + "'};");
        return EStep::kStay;
    }
    SpendItem(mMember.mapPiece, {{mMember.finishedKey, 1}});
    return LeaveScreen(SwapToScreenText(mMember.smallAltarScreenId));
}

void CTempleOltar::Open()
{
    if (!mOpeningStarted) {
        mOpeningStarted = true;
        mScenario->PlaySpecialAnim(kOpening, 0);
        mScenario->PlaySound("OpenEff", false);
    }
    // A scene without the opening never gets there.
    if (mScenario->GetSpecialAnimFrame(kOpening) + 1 != mScenario->GetSpecialAnimFrameCount(kOpening))
        return;
    mOpeningFinished = true;
    ShowWordsUntilRead(mMember.openedKey, OthersOpened() ? kLastWords : "comicswindow");
}

bool CTempleOltar::OthersOpened() const
{
    for (const TTempleOltarMember* temple : kTemples)
        if (temple->screenId != mMember.screenId && !ReadFlag(temple->openedKey))
            return false;
    return true;
}

bool CTempleOltar::OnMouseUp(const TPoint& point)
{
    if (!mScenario)
        return true;
    const CGameItem* picked = mScenario->PickItemAt(point.x, point.y, nullptr);
    CGameMain* game = CGameMain::GetInstance();
    if (game && picked && picked->state == kDiaryState && picked->effect.Find(kDiaryMark) >= 0) {
        // The piece never flies from the scene: it counts for no scenario.
        const TString picture = TString("research_areawindow/") + mMember.mapPiece;
        game->AddInventoryItem(picture, mMember.mapPiece, mMember.mapPiece, picture, nullptr);
    }
    mScenario->ProcessClick();
    return true;
}

TWindow* CAirTempleOltar::Create() { return new CAirTempleOltar; }
TClassId CAirTempleOltar::ClassId() { return ClassIdOf(&CAirTempleOltar::Create); }
CAirTempleOltar::CAirTempleOltar() : CTempleOltar(kAir) {}

TWindow* CEarthTempleOltar::Create() { return new CEarthTempleOltar; }
TClassId CEarthTempleOltar::ClassId() { return ClassIdOf(&CEarthTempleOltar::Create); }
CEarthTempleOltar::CEarthTempleOltar() : CTempleOltar(kEarth) {}

TWindow* CFireTempleOltar::Create() { return new CFireTempleOltar; }
TClassId CFireTempleOltar::ClassId() { return ClassIdOf(&CFireTempleOltar::Create); }
CFireTempleOltar::CFireTempleOltar() : CTempleOltar(kFire) {}

TWindow* CWaterTempleOltar::Create() { return new CWaterTempleOltar; }
TClassId CWaterTempleOltar::ClassId() { return ClassIdOf(&CWaterTempleOltar::Create); }
CWaterTempleOltar::CWaterTempleOltar() : CTempleOltar(kWater) {}
