#include "game/scenes/StandInSceneWindow.h"

#include <algorithm>

#include "core/base/Log.h"
#include "core/graphics/Texture.h"
#include "core/sound/Sound.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"

namespace {

constexpr uint32_t kTickPeriod = 16;
constexpr int kMusicGroup = 1001;

}  // namespace

CStandInSceneWindow::CStandInSceneWindow(const char* className)
{
    TraceLog("Stand-in scene window for %s", className);
}

CStandInSceneWindow::~CStandInSceneWindow() { StopTimer(); }

TWindow* MakeStandInSceneWindow(const char* className) { return new CStandInSceneWindow(className); }

TClassId CStandInSceneWindow::ClassId() { return ClassIdOf(&MakeStandInSceneWindow); }

void CStandInSceneWindow::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mSpriteRoot = TSprite::Create(0);
    PlaceBackground(style);
    CGameMain* game = CGameMain::GetInstance();
    if (!game || style.GetInt("scenarioID", 0) == 0)
        return;
    // A window that a preload builds never becomes a screen: it must not
    // step a scene that another screen shows.
    if (!game->IsBusy())
        StartTimer(kTickPeriod, true, true, false);
    game->StopScenarioSounds();
    mScenario = CGameScenario::SelectOrLoad(style);
    game->SetMapAvailable(true);
    game->SetMiniGameMode(false);
    SwitchMusic();
}

void CStandInSceneWindow::PlaceBackground(const TWindowStyle& style)
{
    const TString image = style.GetString("bgimage", "");
    if (image.Length() == 0)
        return;
    TSpritePtr background = TSprite::Create(0, TTexture::Get(image, 0));
    background->spec = TDrawSpec(
        TVec2(float(style.GetInt("BGw", 0)) * 0.5f, float(style.GetInt("BGh", 0)) * 0.5f), 1.0f, 1.0f, 0);
    mSpriteRoot->AddChild(background);
}

void CStandInSceneWindow::SwitchMusic()
{
    CGameMain* game = CGameMain::GetInstance();
    const std::shared_ptr<TSound>& playing = game->GetCurrentMusic();
    if (!playing || mScenario->mMusic.Length() == 0 || playing->GetFileName() == mScenario->mMusic)
        return;
    playing->Stop();
    std::shared_ptr<TSound> music = TSound::Get(mScenario->mMusic, false, kMusicGroup);
    game->SetCurrentMusic(music);
    if (music)
        music->Play(true);
}

void CStandInSceneWindow::Draw()
{
    TBegin2dGuard guard;
    if (mSpriteRoot)
        mSpriteRoot->Draw(IdentitySpec(), -1);
    if (mScenario) {
        if (mScenario->mSpriteRoot)
            mScenario->mSpriteRoot->Draw(IdentitySpec(), -1);
        // Without layers the whole scene lies on layer 0.
        const int32_t layers = std::max<int32_t>(1, int32_t(mScenario->mBgLayers.size()));
        for (int32_t i = 0; i < layers; ++i) {
            if (CBgLayer* layer = mScenario->GetBgLayer(i); layer && layer->sprite)
                layer->sprite->Draw(IdentitySpec(), -1);
            mScenario->DrawItems(i);
            mScenario->DrawSpecialAnims(i);
        }
    }
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->Invalidate();
}

bool CStandInSceneWindow::OnTimer() { return mScenario ? mScenario->Update() : true; }

bool CStandInSceneWindow::OnMouseDown(const TPoint&) { return true; }

bool CStandInSceneWindow::OnMouseUp(const TPoint& point)
{
    if (mScenario) {
        mScenario->PickItemAt(point.x, point.y, nullptr);
        mScenario->ProcessClick();
    }
    return true;
}

bool CStandInSceneWindow::OnMouseMove(const TPoint& point)
{
    if (mScenario) {
        mScenario->mMousePos = point;
        mScenario->HitTestPlaces(point.x, point.y);
        mScenario->UpdateItemHover(point.x, point.y);
    }
    return true;
}
