#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/village/CardPuzzleCard.h"
#include "game/scenes/village/CardPuzzleSlot.h"
#include "game/scenes/village/CardTable.h"

// The merchant's card game ("cardpuzzlewindow"), on the rules
// of `CardTable`, over the screen's own picture. Its grid of places
// ("CardPosStartX", "CardPosStartY", "CardGapX", "CardGapY", "ColNum",
// "RowNum", each place the size of "SiluetImage") shows a row per suit; the
// big cards come from "CardsPath", the bar's small ones from
// "MiniCardsPath", both named by the suits' patterns ("TrefleFileNameStart",
// "CarreauFileNameStart", "CoeurFileNameStart", "PiqueFileNameStart") for
// the ranks 0 to "NumOfCardsPerColour" - 1, each worth its rank + 2, the
// figures ("FigursCardStart" to "FigursCardEnd") 10 and the ace ("ACard")
// 11. Each pile's offered card is an item of the mini-game bar; laid on a
// place of its face it shows there, anywhere else it flies back. The game solved, "card_puzzle_end_dlg" shows and
// "CardPuzzleIsFinished" is set; "card_puzzle_start_dlg" once a game. The
// skip ("SkipCardPuzzle", or the scene's skip hook through the bar's
// "SkipMiniGame") lays every card; the bar's "SkipBtn" shows 192 ticks after
// the first click with a card in hand. The grid and the offered cards are
// kept as they change, a close of the game included, and read back
// at the next visit; offers that do not fit the grid are drawn anew. A game finished before shows only
// the empty places, and its end words again on the first tick.
class CCardPuzzle : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CCardPuzzle, CPuzzleSceneWindow)

    static constexpr int32_t kScreenId = ScreenId(EScreen::CardPuzzle);

    CCardPuzzle();
    ~CCardPuzzle() override;

    // The bar's card in hand onto the place under the point, or back.
    bool OnMouseUp(const TPoint& point) override;
    void SkipGame() override;

    // Null before Init; nothing dealt for a game finished before.
    const CardTable* Table() const { return mTable ? &*mTable : nullptr; }
    const CCardPuzzleSlot& Slot(size_t index) const { return mSlots[index]; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    void DrawContent() override;
    void UpdateSkipButton() override { UpdateBarSkipButton(); }
    // From the last card laid, the tick before the game tells.
    bool IsTaskDone() const override { return IsPuzzleSolved() || (mTable && mTable->IsSolved()); }
    void SayLastWords() override;

private:
    using TCards = std::array<std::vector<std::unique_ptr<CCardPuzzleCard>>, CardTable::kSuits>;

    void LoadCards(const TWindowStyle& style);
    // The grid's places, row by row; the count of rows.
    int32_t LayOutSlots(const TWindowStyle& style);
    // True when the grid kept was restored.
    bool DealOrRestore();
    // The first empty place, with a silhouette, under the point.
    std::optional<size_t> FindPlaceAt(const TPoint& point) const;
    // The card of the place's row and rank; null for none.
    const CCardPuzzleCard* BigCardAt(size_t place) const;
    // The bar's items of the card game go, and each offered card's is made
    // anew, in suit order.
    void RemoveBarItems() const;
    void OfferInBar() const;

    const bool mFinishedBefore;
    TCards mBigCards;
    TCards mMiniCards;
    std::vector<CCardPuzzleSlot> mSlots;
    int32_t mColumns = 0;
    std::optional<CardTable> mTable;
    bool mStartShown = false;
    // A card laid or the skip since the last tick: the tick tests the end.
    bool mCheckSolved = false;
};
