#include "tests/assets/solver/CardPuzzlePlayer.h"

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenario/GameItem.h"
#include "game/scenes/village/CardPuzzle.h"
#include "game/shell/GameMain.h"

namespace {

// Twelve cards wait in the piles of the shipped game; a few more turns let
// a card that did not take fail by name rather than loop.
constexpr int kMostMoves = 20;

// The bar's item of the suit's offered card.
const CGameItem* BarCard(int32_t suit)
{
    CGameMain* game = CGameMain::GetInstance();
    for (size_t index = 0; game && index < game->GetMiniInventoryCount(); ++index) {
        const CGameItem* item = game->GetMiniInventoryItem(index);
        if (item->miniSlot == CCardPuzzle::kScreenId && item->state == suit)
            return item;
    }
    return nullptr;
}

}  // namespace

std::optional<TCardPuzzlePlayer::TMove> TCardPuzzlePlayer::NextMove(const CCardPuzzle& game)
{
    const CardTable* table = game.Table();
    if (!table)
        return std::nullopt;
    // A row a suit, so the rows share the places evenly.
    const size_t columns = table->PlaceCount() / CardTable::kSuits;
    for (int32_t suit = 0; suit < CardTable::kSuits; ++suit) {
        const int32_t rank = table->OfferedRank(suit);
        const CGameItem* card = BarCard(suit);
        if (rank < 0 || !card)
            continue;
        const size_t place = size_t(suit) * columns + size_t(rank - table->Start());
        const CCardPuzzleSlot& slot = game.Slot(place);
        const TTexturePtr silhouette = slot.silhouette ? slot.silhouette->GetTexture() : nullptr;
        const int32_t width = silhouette ? silhouette->GetWidth() : 0;
        const int32_t height = silhouette ? silhouette->GetHeight() : 0;
        return TMove{card->name.CStr(), TPoint(int32_t(card->slotX), int32_t(card->slotY)),
                     TPoint(slot.corner.x + width / 2, slot.corner.y + height / 2), place};
    }
    return std::nullopt;
}

bool TCardPuzzlePlayer::Lay(WalkthroughDriver& driver, int cards)
{
    const auto* game = static_cast<const CCardPuzzle*>(driver.ShownWindowOfKind(CCardPuzzle::ClassId()));
    if (!game || !game->Table()) {
        ADD_FAILURE() << "no card game dealt on screen";
        return false;
    }
    // The first visit's words come up over the table.
    driver.Passes(2);
    driver.CloseDialogs();
    for (int moves = 0; moves < cards; ++moves) {
        // The bar lays out its new row over two frames.
        driver.Passes(2);
        const std::optional<TMove> move = NextMove(*game);
        if (!move)
            break;
        driver.MoveMouse(move->from.x, move->from.y);
        driver.Passes(2);
        driver.Click(move->from.x, move->from.y);
        driver.Passes(2);
        driver.MoveMouse(move->to.x, move->to.y);
        driver.Click(move->to.x, move->to.y);
        driver.Passes(2);
        if (!game->Table()->PlaceAt(move->place).filled) {
            ADD_FAILURE() << move->card << " was not laid on its place";
            return false;
        }
    }
    return true;
}

bool TCardPuzzlePlayer::Solve(WalkthroughDriver& driver)
{
    if (!Lay(driver, kMostMoves))
        return false;
    return driver.Until("the card game won", [] {
        TGameState* state = TGameState::GetInstance();
        return state && std::string(state->GetState("CardPuzzleIsFinished").CStr()) == "1";
    });
}
