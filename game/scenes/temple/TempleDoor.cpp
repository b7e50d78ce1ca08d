#include "game/scenes/temple/TempleDoor.h"

#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/temple/TemplePuzzleSetup.h"
#include "game/scenes/temple/TempleWayIn.h"

const std::array<TTempleDoorRow, 4> kTempleDoors = {{
    {"CAirTempleDoor", ScreenId(EScreen::AirTempleDoor), ProgressKey::AirTempleDoorFinished,
     ProgressKey::Air_temple_door_insert_items, ProgressKey::Air_temple_door_selecting_items,
     ProgressKey::Air_temple_door_save, 12, 0.25f, ProgressKey::AirTempleAnimFinished},
    {"CEarthTempleDoor", ScreenId(EScreen::EarthTempleDoor), ProgressKey::EarthTempleDoorFinished,
     ProgressKey::Earth_temple_door_insert_items, ProgressKey::Earth_temple_door_selecting_items,
     ProgressKey::Earth_temple_door_save, 5, 0.5f, ProgressKey::EarthTempleAnimFinished},
    {"CFireTempleDoor", ScreenId(EScreen::FireTempleDoor), ProgressKey::FireTempleDoorFinished,
     ProgressKey::Fire_temple_door_insert_items, ProgressKey::Fire_temple_door_selecting_items,
     ProgressKey::Fire_temple_door_save, 5, 0.5f, ProgressKey::FireTempleAnimFinished},
    {"CWaterTempleDoor", ScreenId(EScreen::WaterTempleDoor), ProgressKey::WaterTempleDoorFinished,
     ProgressKey::Water_temple_door_insert_items, ProgressKey::Water_temple_door_selecting_items,
     ProgressKey::Water_temple_door_save, 10, 0.5f, ProgressKey::WaterTempleAnimFinished},
}};

namespace {

// The image layers, in the order of the setup's list.
enum ELayer : size_t { kBackground, kClosedDoor, kOpenDoor, kForeground, kSecondForeground };

constexpr const char* kEffect = "eff";
constexpr double kSlideStep = 2.0;
// The open door is gone once its centre is this high.
constexpr float kGoneAt = -50.0f;

CPuzzleSceneWindow::TSetup SetupOf(const TTempleDoorRow& row)
{
    return TemplePuzzleSetup(row.screenId,
                             {kBackgroundLayer, kDoorLayer, kSecondDoorLayer, kForegroundLayer, kSecondForegroundLayer},
                             row.finishedKey);
}

}  // namespace

TClassId CTempleDoor::ClassId() { return ClassIdOf(&CTempleDoor::ClassId); }

CTempleDoor::CTempleDoor(const TTempleDoorRow& row)
    : CPuzzleSceneWindow(SetupOf(row)), mRow(row), mLeaves({row.leafCount, row.leafScale, false})
{}

CTempleDoor::~CTempleDoor() { KeepBoard(); }

TBoardTexts CTempleDoor::BoardTexts() const { return mInitialised ? mPieces.Texts(SaveKeys()) : TBoardTexts(); }

void CTempleDoor::InitPuzzle(TWindowStyle& style)
{
    // A door opened before stands open, its slab gone; its words, which lead
    // into the hall, come again only while they are unread (the game was
    // closed over them): the open door itself leads in.
    const bool open = ReadFlag(mRow.finishedKey);
    mOpening = mEffectStarted = mSliding = mDoorGone = open;
    mPieces.Build(style);
    const int32_t x = style.GetInt(kDoorLayer.x, 0), y = style.GetInt(kDoorLayer.y, 0);
    const int32_t width = style.GetInt(kDoorLayer.width, 0), height = style.GetInt(kDoorLayer.height, 0);
    mDoorRect = TRect(x, y, x + width, y + height);
    // Where both door pictures are centred.
    mSlidePosition = TVec2(float(x) + float(width) * 0.5f, float(y) + float(height) * 0.5f);
    mLeaves.Start();
    if (mScenario)
        mScenario->StopSpecialAnim(kEffect, 0);
    mInitialised = true;
    mPieces.Restore(SaveKeys());
}

bool CTempleDoor::OnMouseUp(const TPoint& point)
{
    // The click acts where it was let go, however fast the pointer came
    // there; the piece in hand is drawn there from now on too.
    mLastMousePoint = point;
    // The words that lead into the hall show once, and quitting closes them
    // too: the open door itself leads in while the hall holds work.
    if (ReadFlag(mRow.finishedKey)) {
        const int32_t wayIn = TempleWayIn(mRow.screenId);
        if (mDoorRect.Contains(mLastMousePoint) && wayIn != mRow.screenId)
            LeaveScreen(TString::Format("GoToScreen(%d)", wayIn));
        return true;
    }
    if (mScenario && mPieces.Click(*mScenario, mLastMousePoint))
        ArmSkip();
    return true;
}

void CTempleDoor::SkipGame()
{
    if (mScenario)
        mPieces.Skip(*mScenario);
}

CSceneWindow::EStep CTempleDoor::StepPuzzle()
{
    mLeaves.Step();
    if (HasGameState() && !IsKeySet(mRow.finishedKey))
        StepOpening();
    return EStep::kStay;
}

void CTempleDoor::StepOpening()
{
    if (!mOpening)
        return;
    if (mDoorGone) {
        // The key opens the hall's way on the temple map at once; the words
        // stay unread in the saved game until the player closes them.
        WriteKey(mRow.finishedKey, 1);
        ShowWordsKeptUntilRead("comicswindow");
        return;
    }
    if (mSliding) {
        if (const TSpritePtr& door = mLayerSprites[kOpenDoor])
            door->spec = TDrawSpec(mSlidePosition, 1.0f, 1.0f, 0);
        mSlidePosition.y = float(double(mSlidePosition.y) - kSlideStep);
        if (mSlidePosition.y <= kGoneAt) {
            mScenario->StopSound("OpenDoor");
            mDoorGone = true;
        }
        return;
    }
    if (!mEffectStarted) {
        mEffectStarted = true;
        mScenario->PlaySpecialAnim(kEffect, 0);
        mScenario->PlaySound("OpenEff", false);
    }
    if (mScenario->GetSpecialAnimFrame(kEffect) + 1 == mScenario->GetSpecialAnimFrameCount(kEffect)) {
        mSliding = true;
        mScenario->PlaySound("OpenDoor", false);
    }
}

void CTempleDoor::DrawLayer(size_t layer) const
{
    if (const TSpritePtr& sprite = mLayerSprites[layer])
        sprite->Draw(IdentitySpec(), -1);
}

void CTempleDoor::DrawContent()
{
    if (mSpriteRoot)
        mSpriteRoot->Draw(IdentitySpec(), -1);
    DrawLayer(kBackground);
    if (!mOpening) {
        DrawLayer(kClosedDoor);
    } else {
        if (!mDoorGone)
            DrawLayer(kOpenDoor);
        if (!mSliding && mScenario)
            mScenario->DrawSpecialAnims(0);
    }
    DrawLayer(kForeground);
    mLeaves.Draw();
    DrawLayer(kSecondForeground);
    if (!mOpening)
        mOpening = !mScenario || !mPieces.Draw(*mScenario, mLastMousePoint);
}
