// The shipped card game against its player: from a few deals, each offered
// card taken from the bar and laid on its place by the player's clicks
// until every pile is empty and the game is won; every place's card and
// its small picture in the bar loaded from the shipped deck.

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenes/village/CardPuzzle.h"
#include "game/shell/GameMain.h"
#include "host/system/CRand.h"
#include "tests/assets/solver/CardPuzzlePlayer.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

class CardPuzzlePlayer : public GameScreenFixture {
protected:
    // The game dealt from the seed, without its first-visit words.
    CCardPuzzle* OpenDealt(uint32_t seed)
    {
        TGameState* state = TGameState::GetInstance();
        state->SetState("CardPuzzleStartDlg", "1");
        state->SetState("CardPuzzleIsFinished", "0");
        state->SetState("Card_puzzle_minigame_save", "0");
        CSrand(seed);
        SwitchTo(CCardPuzzle::kScreenId);
        TWindow* window = FindInTopModal("cardpuzzle");
        return window && window->IsKindOf(CCardPuzzle::ClassId()) ? static_cast<CCardPuzzle*>(window) : nullptr;
    }
};

TEST_F(CardPuzzlePlayer, ThePlayersClicksWinTheShippedGameFromEachDeal)
{
    for (const uint32_t seed : {1u, 7u, 2024u, 31337u}) {
        SCOPED_TRACE(seed);
        CCardPuzzle* game = OpenDealt(seed);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->Table(), nullptr);
        ASSERT_EQ(game->Table()->PlaceCount(), 20u);
        EXPECT_EQ(Game().GetMiniInventoryCount(), 4u);
        int moves = 0;
        for (; moves < 20; ++moves) {
            // The bar lays its row out over two frames.
            DrawScreen();
            DrawScreen();
            const auto move = TCardPuzzlePlayer::NextMove(*game);
            if (!move)
                break;
            Click(move->from.x, move->from.y);
            Click(move->to.x, move->to.y);
            ASSERT_TRUE(game->Table()->PlaceAt(move->place).filled) << move->card;
        }
        EXPECT_EQ(moves, 12);
        EXPECT_TRUE(TickUntil([] { return TGameState::GetInstance()->GetState("CardPuzzleIsFinished") == "1"; }, 3));
    }
}

}  // namespace
