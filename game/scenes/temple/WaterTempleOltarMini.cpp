#include "game/scenes/temple/WaterTempleOltarMini.h"

#include <algorithm>
#include <numbers>

#include "core/anim/AnimationHost.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/SceneText.h"
#include "game/scenes/temple/TemplePuzzleSetup.h"
#include "game/shell/ScreenSwapText.h"

namespace {

constexpr int32_t kScreenId = ScreenId(EScreen::WaterTempleOltarMini);
// The water temple's altar, to which the solved small altar swaps back.
constexpr int32_t kAltarScreen = ScreenId(EScreen::WaterTempleOltar);
constexpr int32_t kDialHitThreshold = 70;
// The image layers, in the order of the setup.
constexpr size_t kBackground = 0;
constexpr size_t kForeground = 1;

uint32_t PlatformDraw()
{
    IAnimationHost* host = IAnimationHost::GetInstance();
    return host ? host->Rand() : 0;
}

void DrawLayer(const TSpritePtr& sprite)
{
    if (sprite)
        sprite->Draw(IdentitySpec(), -1);
}

}  // namespace

TWindow* CWaterTempleOltarMini::Create() { return new CWaterTempleOltarMini; }

TClassId CWaterTempleOltarMini::ClassId() { return ClassIdOf(&CWaterTempleOltarMini::Create); }

CWaterTempleOltarMini::CWaterTempleOltarMini()
    : CPuzzleSceneWindow(MovingPiecesAltarSetup(kScreenId, ProgressKey::WaterTempleMiniFinished, "sc20023_task"))
{
    BindDialFunctions();
}

CWaterTempleOltarMini::~CWaterTempleOltarMini() { KeepBoard(); }

TBoardTexts CWaterTempleOltarMini::BoardTexts() const
{
    return {{ProgressKey::Water_temple_oltar_mini_items, mDials.Save()},
            {ProgressKey::Water_temple_oltar_mini_save, "1"}};
}

void CWaterTempleOltarMini::InitPuzzle(TWindowStyle&)
{
    mDials = DialSet(&PlatformDraw);
    // The dials read back at full opacity are dimmed at home before the
    // first frame and the first write of the board, not at the first tick:
    // a board written before its step runs (a close at once, words over
    // the altar) is kept as it was left, and is drawn so.
    if (ReadFlag(ProgressKey::Water_temple_oltar_mini_save) &&
        mDials.Load(ReadKey(ProgressKey::Water_temple_oltar_mini_items)))
        mDials.Check();
}

bool CWaterTempleOltarMini::OnMouseUp(const TPoint& point)
{
    // The scene's pictures carry their dial's number as their value.
    if (const CSpecialSprite* hit =
            mScenario ? mScenario->HitTestSprites(point.x, point.y, kDialHitThreshold) : nullptr)
        Down(hit->value);
    return true;
}

void CWaterTempleOltarMini::Down(int32_t dial) { Turned(mDials.Down(dial)); }

void CWaterTempleOltarMini::Up(int32_t dial) { Turned(mDials.Up(dial)); }

void CWaterTempleOltarMini::Turned(bool turned)
{
    if (!turned)
        return;
    // The dial that comes home is dimmed, and a turn that brings the last
    // one home does the task, from the click on, not from the next tick.
    mDials.Check();
    ArmSkip();
    PlaySound("Move");
}

void CWaterTempleOltarMini::PlaySound(const char* name) const
{
    if (mScenario)
        mScenario->PlaySound(name, false);
}

CSceneWindow::EStep CWaterTempleOltarMini::StepPuzzle()
{
    const DialSet::TStepEvents events = mDials.Step();
    // A dial the skip finds home ends the tick: the skip button waits.
    if (events.dialHome) {
        PlaySound("OnPlace2");
        return EStep::kEnded;
    }
    if (events.dialFaded)
        PlaySound("Select");
    if (mDials.IsSolved() && HasGameState() && !IsKeySet(ProgressKey::WaterTempleMiniFinished)) {
        WriteKey(ProgressKey::WaterTempleMiniFinished, 1);
        return LeaveScreen(SwapToScreenText(kAltarScreen));
    }
    mDials.Check();
    return EStep::kStay;
}

void CWaterTempleOltarMini::DrawContent()
{
    DrawLayer(mSpriteRoot);
    DrawLayer(mLayerSprites[kBackground]);
    DrawDials();
    DrawLayer(mLayerSprites[kForeground]);
}

void CWaterTempleOltarMini::DrawDials() const
{
    if (!mScenario)
        return;
    const size_t count = std::min(mScenario->mSpecialSprites.size(), size_t(DialSet::kDials));
    for (size_t dial = 0; dial < count; ++dial) {
        TSprite* sprite = mScenario->mSpecialSprites[dial]->sprite.get();
        if (!sprite)
            continue;
        // The opacity stays with the picture, so that a faded dial is not
        // hit; the turn is drawn from the angle alone, so that no rounding
        // gathers in the picture over many turns.
        sprite->spec.alpha = std::max(mDials.Alpha(int32_t(dial)), 0.0f);
        const TDrawSpec own = sprite->spec;
        sprite->spec.transform.Rotate(float(mDials.Angle(int32_t(dial)) * std::numbers::pi / 180.0));
        sprite->Draw(IdentitySpec(), -1);
        sprite->spec = own;
    }
}
