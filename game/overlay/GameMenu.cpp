/*
 * Keeps the hint button charged, animated and labelled, and turns clicks into emptying the hand or
 * a penalty for rapid clicking. OnTimer drives it: it raises the charge, and at full charge
 * StartHint sets mReady, after which each tick runs one step of UpdateHintEffects. The same
 * function called with force puts the images back and clears mReady, as GetHint does once a hint
 * target is found. The charge is kept in the game object and not in the bar, while mReady and the
 * fade directions belong to the bar.
 */
#include "game/overlay/GameMenu.h"

#include <algorithm>

#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/overlay/MapButton.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/shell/GameMain.h"
#include "game/shell/GameSize.h"
#include "game/shell/ProgressKeys.h"

namespace {

constexpr float kChargeStep = 0.02f;
constexpr float kShimmerStep = 0.01f;
constexpr int32_t kMeterTravel = 87;
constexpr int32_t kMeterBottom = 433;
constexpr int32_t kRapidClicks = 3;
constexpr uint32_t kClickPause = 1000;
const char* const kFeltUp = "HintFeltUp";
// How long the hint button tells why a click gave no hint.
constexpr uint32_t kNoHintWordLength = 3000;
const char* const kHintLabel = "hud_hint";
// The scene lies right of the item list panel.
const TRect kSceneArea(192, 0, kGameWidth, kGameHeight);

uint32_t Now()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetTimer() : 0;
}

// One alpha of the shimmer between 0 and 1, turning at either end.
void StepShimmer(float& alpha, bool& rising)
{
    // The flag must fit the starting value: at 1 while rising, or at 0 while falling, neither
    // branch runs and the alpha stands still. A rising 0.995 is cut to 1 and turns; a full way
    // takes about 100 steps.
    if (alpha < 1.0f && rising) {
        alpha += kShimmerStep;
        if (alpha >= 1.0f) {
            alpha = 1.0f;
            rising = false;
        }
    } else if (alpha > 0.0f && !rising) {
        alpha -= kShimmerStep;
        if (alpha <= 0.0f) {
            alpha = 0.0f;
            rising = true;
        }
    }
}

}  // namespace

CGameMenu::CGameMenu() { BindScriptFunctions(); }

CGameMenu::~CGameMenu()
{
    StopTimer();
    // A newer bar may already have taken the place, and must keep it.
    if (CGameMain* game = CGameMain::GetInstance(); game && game->GetHudBar() == this)
        game->SetHudBar(nullptr);
}

TWindow* CGameMenu::Create() { return new CGameMenu; }

TClassId CGameMenu::ClassId() { return ClassIdOf(&CGameMenu::Create); }

void CGameMenu::Init(TWindowStyle&)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game || !game->IsBusy())
        StartTimer(16, true, true, false);
    // A new bar starts unready; if the charge is already full and hints are allowed, its first
    // tick starts the animation.
    mReady = mWaterRising = mInvertedWaterRising = false;
    if (game) {
        game->SetRapidClickCount(0);
        game->SetHudBar(this);
    }
}

void CGameMenu::PostCreate(TWindowStyle& style)
{
    TWindow::PostCreate(style);
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    CGameMain::THudButtons& buttons = game->GetHudButtons();
    const struct {
        const char* name;
        TRect* rect;
    } children[] = {{"MainMenu", &buttons.mainMenu}, {"OpenMap", &buttons.openMap}, {"Hint", &buttons.hint}};
    for (const auto& child : children) {
        // A button missing from the script leaves its stored rectangle as it was.
        if (TWindow* window = FindChild(child.name))
            *child.rect = window->GetScreenRect();
    }
}

void CGameMenu::ShowChild(const char* name, bool shown)
{
    TWindow* child = FindChild(name);
    if (!child)
        return;
    const uint32_t flags = child->GetFlags();
    child->SetFlags(shown ? flags | kWindowVisible : flags & ~uint32_t(kWindowVisible));
}

TImage* CGameMenu::FindImage(const char* name) { return TImage::CastFromWindow(FindChild(name)); }

void CGameMenu::Draw()
{
    if (CGameMain* game = CGameMain::GetInstance()) {
        ShowMapButtonOf(*this);
        ShowChild("Hint", game->AreHintsAllowed());
        ShowChild("hintfillup", game->AreHintsAllowed());
        // Drawn, the meter shows the charge, also while a card over the
        // scene holds the bar's timer back.
        UpdateMeter(game->GetHintCharge());
    }
}

bool CGameMenu::OnMouseMove(const TPoint& point)
{
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetPointerPosition(point);
    return false;
}

bool CGameMenu::OnMouseUp(const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return false;
    // A click outside the scene, such as at x = 100, empties the hand and leaves the click count
    // alone.
    if (!kSceneArea.Contains(point)) {
        game->SetSelectedInventoryIndex(-1);
        return false;
    }
    // Only clicks in a hunt count towards the penalty.
    CGameScenario* scenario = game->GetActualScenario();
    game->SetRapidClickCount(scenario && scenario->mItemHuntActive ? game->GetRapidClickCount() + 1 : 0);
    mLastSceneClick = Now();
    return false;
}

bool CGameMenu::OnTimer()
{
    CGameMain* game = CGameMain::GetInstance();
    if (game) {
        game->SetHudBar(this);
        if (game->AreHintsAllowed()) {
            if (game->GetHintCharge() < CGameMain::kFullHintCharge) {
                const float charge = game->GetHintCharge() + kChargeStep;
                game->SetHintCharge(charge);
                if (charge >= CGameMain::kFullHintCharge) {
                    // The last step can overshoot, so the charge is set back to exactly full.
                    game->SetHintCharge(CGameMain::kFullHintCharge);
                    if (!mReady)
                        StartHint(true, true);
                }
            }
            // Lower counts lapse once more than a second has passed since the last scene click, so
            // clicks at 0, 900 and 1800 ms add up to three. From three on, this code no longer
            // clears the count and calls SpinPointer on each tick. The unsigned difference stays
            // right when the timer wraps.
            if (game->GetRapidClickCount() >= kRapidClicks)
                game->SpinPointer();
            else if (Now() - mLastSceneClick > kClickPause)
                game->SetRapidClickCount(0);
        }
    }
    if (mNoHintWordUntil != 0 && Now() >= mNoHintWordUntil) {
        mNoHintWordUntil = 0;
        SetHintLabel(kHintLabel);
    }
    if (mReady) {
        UpdateHintEffects(false);
        return true;
    }
    // Reached when the charge was full before this tick, as with a new bar, or after GetHint ended
    // the animation and the charge stayed full.
    if (game && game->AreHintsAllowed() && game->GetHintCharge() >= CGameMain::kFullHintCharge)
        StartHint(true, true);
    return true;
}

void CGameMenu::UpdateMeter(float charge)
{
    TWindow* meter = FindChild("hintfillup");
    if (!meter)
        return;
    const float share = charge / CGameMain::kFullHintCharge;
    // The meter is moved, not resized: half a charge gives int(43.5) = 43, so its top goes to 390;
    // a full one gives 346.
    const int32_t height = int32_t(share * float(kMeterTravel));
    meter->MoveTo(meter->GetRect().left, kMeterBottom - height);
}

void CGameMenu::StartHint(bool start, bool waiting)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    if (start && waiting && !mReady && game->GetHintCharge() >= CGameMain::kFullHintCharge && game->AreHintsAllowed()) {
        mReady = true;
        RestartFeltUp(*game);
        return;
    }
    // A refused start comes here too: with hints forbidden, even a call that asks for the
    // animation ends it.
    if (!game->AreHintsAllowed() || (!start && mReady))
        UpdateHintEffects(true);
}

void CGameMenu::RestartFeltUp(CGameMain& game)
{
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    TWindow* hint = FindChild("Hint");
    if (!overlay || !hint)
        return;
    const TRect rect = hint->GetScreenRect();
    const CGameMain::TDisplayGeometry& display = game.GetDisplay();
    // The screen centre loses half the extra display size to become a game coordinate: a button
    // from 100 to 160 with an extra width of 40 gives 100 + 30 - 20 = 110.
    overlay->SetFxPoint(
        int32_t(float(rect.left) + float(rect.right - rect.left) * 0.5f - float(display.extraWidth) * 0.5f),
        int32_t(float(rect.top) + float(rect.bottom - rect.top) * 0.5f - float(display.extraHeight) * 0.5f));
    overlay->ResetFx(kFeltUp, false, false);
}

void CGameMenu::UpdateHintEffects(bool force)
{
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    TImage* top = FindImage("hinttop");
    TImage* water = FindImage("hinttop_water");
    TImage* invertedWater = FindImage("hinttop_invert_water");
    if (force) {
        ShowChild("hinttop", true);
        ShowChild("hinttop_water", false);
        ShowChild("hinttop_invert_water", false);
        // Alpha 1 on both water images is the mark by which the next run knows that it starts
        // afresh.
        for (TImage* image : {top, water, invertedWater}) {
            if (image)
                image->SetAlpha(1.0f);
        }
        mReady = false;
        if (overlay)
            overlay->StopFx(kFeltUp);
        return;
    }
    CGameMain* game = CGameMain::GetInstance();
    if (!game || !top || !water || !invertedWater) {
        mReady = false;
        if (overlay)
            overlay->StopFx(kFeltUp);
        return;
    }
    // An effect that has run out is started again, so it lasts as long as the bar is ready.
    if (overlay && !overlay->IsFxRunning(kFeltUp))
        RestartFeltUp(*game);
    ShowChild("hinttop_water", true);
    ShowChild("hinttop_invert_water", true);
    float waterAlpha = water->GetAlpha(), invertedAlpha = invertedWater->GetAlpha();
    // Once under way the two alphas add up to about 1, such as 0.7 and 0.3, so both at 1 means a
    // start. The first step then gives 0.99 and 0.01.
    if (waterAlpha >= 1.0f && invertedAlpha >= 1.0f) {
        // Fresh from a reset: the water falls while its inverse rises.
        top->SetAlpha(0.0f);
        invertedAlpha = 0.0f;
        mWaterRising = false;
        mInvertedWaterRising = true;
    }
    StepShimmer(waterAlpha, mWaterRising);
    StepShimmer(invertedAlpha, mInvertedWaterRising);
    invertedWater->SetAlpha(invertedAlpha, true);
    water->SetAlpha(waterAlpha, true);
}

void CGameMenu::GetHint()
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    if (!game->FindHintTarget()) {
        // A click that seems lost is told why.
        SetHintLabel(game->GetHintCharge() < CGameMain::kFullHintCharge ? "hud_hint_filling" : "hud_hint_nothing");
        // 0 means that no word is shown, so a sum that wraps round to 0 is lifted to 1: 4294964296
        // + 3000 gives 0 in 32 bits.
        mNoHintWordUntil = std::max<uint32_t>(Now() + kNoHintWordLength, 1);
        return;
    }
    if (!game->AreHintsAllowed() || mReady)
        UpdateHintEffects(true);
}

void CGameMenu::SetHintLabel(const char* label)
{
    TWindow* hint = FindChild("Hint");
    TWindow* text = hint ? hint->FindChild("label") : nullptr;
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    // The static cast checks nothing itself, so the kind test must come first; a label of another
    // class keeps its text.
    if (text && strings && text->IsKindOf(TText::ClassId()))
        static_cast<TText*>(text)->SetText(strings->GetString(label, "", "", "", "", ""));
}

int32_t CGameMenu::GetChapterID() { return TGameState::GetInstance() ? ReadNumber(ProgressKey::ChapterID) : -1; }
