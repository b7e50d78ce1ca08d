/*
 * Lets one window at a time write a screen's board to the game state. A map shared by the keepers
 * names the current one of each screen; TakeOver replaces it, and Keep writes only while its
 * keeper holds a screen.
 */
#include "game/scenes/BoardKeeper.h"

#include "core/runtime/GameState.h"

namespace {

// The keeper of each screen that has one.
std::map<int32_t, TBoardKeeper*>& Keepers()
{
    static std::map<int32_t, TBoardKeeper*> keepers;
    return keepers;
}

}  // namespace

TBoardKeeper::~TBoardKeeper() { Leave(); }

void TBoardKeeper::TakeOver(int32_t screen)
{
    // Leaving first also means that a keeper taking its own screen again never hands over to
    // itself.
    Leave();
    if (screen < 0)
        return;
    TBoardKeeper*& keeper = Keepers()[screen];
    if (keeper) {
        // Called while the old keeper still holds the screen, since its Keep would write nothing
        // afterwards.
        keeper->mHandOver();
        keeper->mScreen = -1;
        keeper->mHandedOver = true;
    }
    keeper = this;
    mScreen = screen;
    mHandedOver = false;
    mWritten.clear();
}

void TBoardKeeper::Keep(const TBoardTexts& texts)
{
    TGameState* state = TGameState::GetInstance();
    if (!Keeps() || !state)
        return;
    for (const auto& [key, text] : texts) {
        const auto written = mWritten.find(key);
        if (written != mWritten.end() && written->second == text)
            continue;
        state->SetState(key, text);
        mWritten[key] = text;
    }
}

bool TBoardKeeper::Leave()
{
    if (!Keeps())
        return false;
    const auto keeper = Keepers().find(mScreen);
    if (keeper != Keepers().end() && keeper->second == this)
        Keepers().erase(keeper);
    mScreen = -1;
    return true;
}
