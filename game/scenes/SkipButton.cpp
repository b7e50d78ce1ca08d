/*
 * Runs the wait before a skip button opens: its disabled twin is shown until the countdown has
 * run. Each Update moves an armed countdown by one and shows one of the two. KeepCharge writes the
 * ticks run into the game state under the screen's id, and TakeKeptCharge arms the skip again from
 * that record.
 */
#include "game/scenes/SkipButton.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/base/Log.h"
#include "core/runtime/GameState.h"
#include "core/windows/Window.h"
#include "core/windows/WindowFlags.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/scenes/BoardRecords.h"
#include "game/shell/ProgressKeys.h"

namespace {

// A kept charge is a record of the screen's id and the ticks run; both fit
// five digits.
constexpr size_t kChargeNumbers = 2;
constexpr size_t kChargeDigits = 5;

// The charges kept, or none without a game state or when the text is
// damaged.
std::optional<std::vector<TBoardRecord>> KeptCharges()
{
    TGameState* state = TGameState::GetInstance();
    if (!state)
        return std::nullopt;
    return DecodeBoardRecords(state->GetState(ProgressKey::Skip_charges), kChargeNumbers, kChargeDigits);
}

}  // namespace

void TSkipButton::Reset()
{
    mCountdown = mWait;
    mArmed = false;
    mRetired = false;
    mOpened = true;
}

// A two-flash countdown ends at -1, so a wait of 100 gives a charge of 101 once it has run out;
// with one flash it gives 100.
int32_t TSkipButton::Charge() const { return mArmed && !mRetired ? std::max(mWait - mCountdown, 0) : 0; }

void TSkipButton::Retire(int32_t screen)
{
    mRetired = true;
    KeepCharge(screen);
}

void TSkipButton::KeepCharge(int32_t screen) const
{
    TGameState* state = TGameState::GetInstance();
    if (!state || !mOpened || screen < 0)
        return;
    // Text that cannot be read counts as no charges and is written over; otherwise other screens'
    // records stay.
    std::vector<TBoardRecord> charges = KeptCharges().value_or(std::vector<TBoardRecord>());
    std::erase_if(charges, [screen](const TBoardRecord& charge) { return charge[0] == screen; });
    // An unarmed or retired skip leaves no record, so nothing is taken up for the screen later.
    if (mArmed && !mRetired)
        charges.push_back({screen, Charge()});
    const TString kept = EncodeBoardRecords(charges);
    if (kept != state->GetState(ProgressKey::Skip_charges))
        state->SetState(ProgressKey::Skip_charges, kept);
}

void TSkipButton::TakeKeptCharge(int32_t screen)
{
    const auto charges = KeptCharges();
    if (!charges && TGameState::GetInstance()) {
        TraceLog("The skips' charges kept in %s cannot be read; the skip waits afresh", ProgressKey::Skip_charges);
        return;
    }
    // With a wait of 100, a kept 40 resumes at 60 and a kept 101 at -1, the end of the two-flash
    // countdown. A larger charge, as after the wait was shortened, is held at -1 too.
    for (const TBoardRecord& charge : charges.value_or(std::vector<TBoardRecord>()))
        if (charge[0] == screen)
            ArmWithCountdown(mWait - std::min(charge[1], mWait + 1));
}

void TSkipButton::ArmWithCountdown(int32_t ticks)
{
    mArmed = true;
    mCountdown = ticks;
}

void TSkipButton::SetShown(TWindow* window, bool shown)
{
    if (window)
        window->SetFlags(shown ? window->GetFlags() | kWindowVisible : window->GetFlags() & ~kWindowVisible);
}

void TSkipButton::ShowOneOfTwo(TWindow* button, TWindow* disabled, bool buttonShown)
{
    SetShown(button, buttonShown);
    SetShown(disabled, !buttonShown);
}

void TSkipButton::ShowTwin(TWindow& holder, const TLook& look)
{
    ShowOneOfTwo(holder.FindChild(look.button), holder.FindChild(look.disabled), false);
}

void TSkipButton::Flash(TWindow* button, const TVec2& fromCorner) const
{
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    if (!overlay || !button)
        return;
    const TRect rect = button->GetScreenRect();
    overlay->DoAnim(TVec2(float(rect.right), float(rect.bottom)) + fromCorner);
}

void TSkipButton::Update(TWindow& holder, const TLook& look)
{
    TWindow* button = holder.FindChild(look.button);
    TWindow* disabled = holder.FindChild(look.disabled);
    const bool twoFlashes = look.end == EEnd::kTwoFlashes;
    if (twoFlashes && (!button || !disabled))
        return;
    // Until it is armed the countdown follows mWait, so a changed wait still takes effect.
    if (!mArmed)
        mCountdown = mWait;
    // A holder made again (a resume, the map and back) shows both children
    // as its script made them; the twin stays in front of the button, and
    // catches its clicks, until the wait has run.
    ShowOneOfTwo(button, disabled, mArmed && !mRetired && CountDown(button, look));
}

bool TSkipButton::CountDown(TWindow* button, const TLook& look)
{
    // From 2 the calls go to 1, to 0 with a flash and to -1 with another; the call after that
    // shows the button.
    if (look.end == EEnd::kTwoFlashes) {
        if (mCountdown < 0)
            return true;
        if (--mCountdown <= 0)
            Flash(button, look.flashFromCorner);
        return false;
    }
    // Here the flash and the button come in the same call, as 1 becomes 0; a countdown taken up at
    // 0 or below shows the button without a flash.
    if (mCountdown > 0 && --mCountdown == 0)
        Flash(button, look.flashFromCorner);
    return mCountdown <= 0;
}
