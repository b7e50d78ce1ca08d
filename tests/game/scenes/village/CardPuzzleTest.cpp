// The card game on the scene kit: the offered cards as the mini-game bar's
// items and their pictures where the bar draws them, a card in hand laid on
// its place or sent back, the game played to its end dialog, the grid and
// the offers saved on leaving and read back, a game finished before, the skip (also through
// the bar) and what of it outlives the window, and a pattern that cannot
// name the cards.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/overlay/MiniGameMenu.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/village/CardPuzzle.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

constexpr const char* kSuits[] = {"trefle", "carreau", "coeur", "pique"};
constexpr uint32_t kSilhouetteColour = 0xFF808080u;

uint32_t BigColour(int suit, int rank) { return 0xFF000000u | uint32_t((suit + 1) << 20) | uint32_t(rank << 4); }
uint32_t MiniColour(int suit, int rank) { return BigColour(suit, rank) | 0x8000u; }

// Places of 20 x 30 from (10, 10), 5 apart.
TPoint PlaceCentre(size_t place) { return TPoint(20 + int32_t(place % 5) * 25, 25 + int32_t(place / 5) * 35); }

class CardPuzzle : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/cards/silhouette.png", 20, 30, kSilhouetteColour);
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 0; rank < 13; ++rank) {
                const std::string name = std::string(kSuits[suit]) + "_" + std::to_string(rank) + ".png";
                AddPicture("images/cards/big/" + name, 20, 30, BigColour(suit, rank));
                AddPicture("images/cards/mini/" + name, 10, 10, MiniColour(suit, rank));
            }
        }
        ResetKeys();
    }

    void ResetKeys()
    {
        SetState("CardPuzzleStartDlg", "0");
        SetState("CardPuzzleIsFinished", "0");
        SetState("Card_puzzle_minigame_save", "0");
    }

    void StartOver()
    {
        Leave();
        Game().ClearMiniInventory();
        ResetKeys();
    }

    // The game with its start and end words ("S", "E"); keys given after the
    // table's own replace them.
    CCardPuzzle* Open(const std::string& keys = "")
    {
        return OpenScene<CCardPuzzle>(
            "cardpuzzlewindow",
            "scenarioID = 20021, CardsPath = 'images/cards/big/', MiniCardsPath = 'images/cards/mini/', "
            "TrefleFileNameStart = 'trefle_%d', CarreauFileNameStart = 'carreau_%d', "
            "CoeurFileNameStart = 'coeur_%d', PiqueFileNameStart = 'pique_%d', "
            "SiluetImage = 'images/cards/silhouette', CardPosStartX = 10, CardPosStartY = 10, CardGapX = 5, "
            "CardGapY = 5, scenario_variables = { " +
                TextBoxVariable("card_puzzle_start_dlg", "S") + TextBoxVariable("card_puzzle_end_dlg", "E") + "}, " +
                keys);
    }

    // The bar's item of the suit, or null.
    CGameItem* BarItem(int suit)
    {
        for (size_t i = 0; CGameItem* item = Game().GetMiniInventoryItem(i); ++i)
            if (item->state == suit)
                return item;
        return nullptr;
    }

    std::string Bar()
    {
        std::string names;
        for (size_t i = 0; const CGameItem* item = Game().GetMiniInventoryItem(i); ++i)
            names += (names.empty() ? "" : " ") + std::string(item->name.CStr());
        return names;
    }

    // The suit's offered card in hand, clicked at the point.
    void LayAt(CCardPuzzle* game, int suit, const TPoint& point)
    {
        for (size_t i = 0; const CGameItem* item = Game().GetMiniInventoryItem(i); ++i)
            if (item->state == suit)
                Game().SetSelectedMiniInventoryIndex(int32_t(i));
        game->OnMouseUp(point);
    }

    // The place of the suit's offered card.
    static size_t OwnPlace(const CCardPuzzle* game, int suit)
    {
        const CardTable& table = *game->Table();
        return size_t(suit * 5 + table.OfferedRank(suit) - table.Start());
    }

    static std::string Grid(const CCardPuzzle* game)
    {
        std::string grid;
        for (size_t place = 0; place < game->Table()->PlaceCount(); ++place) {
            const CardTable::TPlace& p = game->Table()->PlaceAt(place);
            grid += std::to_string(p.rank) + (p.filled ? "U " : "d ");
        }
        return grid;
    }
};

TEST_F(CardPuzzle, EachOfferedCardIsABarItemDrawnWithItsSmallPicture)
{
    CCardPuzzle* game = Open();
    ASSERT_NE(game, nullptr);
    Run("MiniGameMenu{ name = 'MiniGameMenu', x = 0, y = 0, w = 256, h = 192, invX = 0, invY = 150, invW = 256, "
        "invH = 40 }()");
    game->OnTimer();
    EXPECT_EQ(Find<CMiniGameMenu>("MiniGameMenu")->GetItemGap(), 44);
    ASSERT_EQ(Game().GetMiniInventoryCount(), 4u);
    DrawWindows();
    for (int suit = 0; suit < 4; ++suit) {
        SCOPED_TRACE(kSuits[suit]);
        const CGameItem* item = Game().GetMiniInventoryItem(size_t(suit));
        const int rank = game->Table()->OfferedRank(suit);
        ASSERT_GE(rank, 0);
        EXPECT_EQ(item->name, (std::string(kSuits[suit]) + "_" + std::to_string(rank)).c_str());
        EXPECT_EQ(item->state, suit);
        EXPECT_EQ(item->miniSlot, 20021);
        EXPECT_EQ(Frame().At(int(item->slotX), int(item->slotY)), MiniColour(suit, rank));
    }
}

TEST_F(CardPuzzle, ACardInHandGoesOnlyOntoItsOwnPlaceAndElseBackToTheBar)
{
    const struct {
        const char* name;
        // The trefle's own place, the place clicked.
        std::function<TPoint(size_t own, const CCardPuzzle*)> at;
        bool taken;
    } cases[] = {
        {"its own place", [](size_t own, const CCardPuzzle*) { return PlaceCentre(own); }, true},
        {"a face-up card's place",
         [](size_t, const CCardPuzzle* game) {
             size_t place = 0;
             while (!game->Table()->PlaceAt(place).filled)
                 ++place;
             return PlaceCentre(place);
         },
         false},
        {"another empty place of its row",
         [](size_t own, const CCardPuzzle* game) {
             size_t place = 0;
             while (place == own || game->Table()->PlaceAt(place).filled)
                 ++place;
             return PlaceCentre(place);
         },
         false},
        {"its column in the next row", [](size_t own, const CCardPuzzle*) { return PlaceCentre(own + 5); }, false},
        {"beside the grid", [](size_t, const CCardPuzzle*) { return TPoint(200, 180); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCardPuzzle* game = Open();
        ASSERT_NE(game, nullptr);
        const size_t own = OwnPlace(game, 0);
        const std::string grid = Grid(game);
        const std::string bar = Bar();
        LayAt(game, 0, c.at(own, game));
        EXPECT_TRUE(game->IsSkipArmed());
        EXPECT_EQ(Game().GetSelectedMiniInventoryIndex(), -1);
        EXPECT_EQ(game->Table()->PlaceAt(own).filled, c.taken);
        EXPECT_EQ(game->Table()->Pile(0).size(), c.taken ? 2u : 3u);
        if (c.taken) {
            // The bar's cards are made anew, in suit order.
            ASSERT_NE(BarItem(0), nullptr);
            EXPECT_EQ(Game().GetMiniInventoryItem(0), BarItem(0));
            EXPECT_EQ(Game().GetMiniInventoryCount(), 4u);
        } else {
            EXPECT_EQ(Grid(game), grid);
            EXPECT_EQ(Bar(), bar);
        }
        StartOver();
    }

    // A click with no card in hand is nothing.
    CCardPuzzle* game = Open();
    ASSERT_NE(game, nullptr);
    game->OnMouseUp(PlaceCentre(OwnPlace(game, 0)));
    EXPECT_FALSE(game->IsSkipArmed());
    EXPECT_FALSE(game->Table()->PlaceAt(OwnPlace(game, 0)).filled);
}

TEST_F(CardPuzzle, ACardTakesAnotherPlaceOfItsRowWhenThatPlacesCardLooksTheSame)
{
    // The suits' default patterns name every card of a suit alike, and the
    // figures reach over every rank: every card of a suit is worth 10.
    for (int suit = 0; suit < 4; ++suit) {
        AddPicture("images/cards/big/" + std::to_string(suit) + ".png", 20, 30, BigColour(suit, 0));
        AddPicture("images/cards/mini/" + std::to_string(suit) + ".png", 10, 10, MiniColour(suit, 0));
    }
    CCardPuzzle* game = Open("TrefleFileNameStart = '', CarreauFileNameStart = '', CoeurFileNameStart = '', "
                             "PiqueFileNameStart = '', FigursCardStart = 0, FigursCardEnd = 12");
    ASSERT_NE(game, nullptr);
    const size_t own = OwnPlace(game, 0);
    size_t other = 0;
    while (other == own || game->Table()->PlaceAt(other).filled)
        ++other;
    LayAt(game, 0, PlaceCentre(other));
    EXPECT_TRUE(game->Table()->PlaceAt(other).filled);
    EXPECT_FALSE(game->Table()->PlaceAt(own).filled);
    EXPECT_EQ(game->Table()->Pile(0).size(), 2u);
}

TEST_F(CardPuzzle, TwelveRightCardsEndTheGameOnTheNextTick)
{
    CCardPuzzle* game = Open();
    ASSERT_NE(game, nullptr);
    game->OnTimer();
    EXPECT_EQ(TakeBodies(), "S");
    EXPECT_EQ(Key("CardPuzzleStartDlg"), "1");
    int laid = 0;
    for (int suit = 0; suit < 4; ++suit) {
        while (BarItem(suit)) {
            LayAt(game, suit, PlaceCentre(OwnPlace(game, suit)));
            ++laid;
            game->OnTimer();
            if (laid < 12) {
                EXPECT_EQ(TakeBodies(), "-");
            }
        }
    }
    EXPECT_EQ(laid, 12);
    EXPECT_EQ(Bar(), "");
    EXPECT_EQ(TakeBodies(), "E");
    EXPECT_EQ(Key("CardPuzzleIsFinished"), "1");
    game->OnTimer();
    EXPECT_EQ(TakeBodies(), "-");
}

// Left with its last card laid before the tick that tells the end (the game
// closed at once), the table comes back whole, its skip grey, and the first
// tick ends the game.
TEST_F(CardPuzzle, ATableLeftWholeBeforeItsEndWasToldEndsOnTheFirstTick)
{
    CCardPuzzle* game = Open();
    ASSERT_NE(game, nullptr);
    game->OnTimer();
    TakeBodies();
    for (int suit = 0; suit < 4; ++suit)
        while (BarItem(suit))
            LayAt(game, suit, PlaceCentre(OwnPlace(game, suit)));
    ASSERT_TRUE(game->Table()->IsSolved());
    Leave();
    ASSERT_EQ(Key("CardPuzzleIsFinished"), "0");

    game = Open();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsSkipRetired());
    game->OnTimer();
    EXPECT_EQ(TakeBodies(), "E");
    EXPECT_EQ(Key("CardPuzzleIsFinished"), "1");
}

TEST_F(CardPuzzle, TheGridAndTheOffersAreSavedOnLeavingAndReadBack)
{
    CCardPuzzle* game = Open();
    ASSERT_NE(game, nullptr);
    LayAt(game, 2, PlaceCentre(OwnPlace(game, 2)));
    const std::string grid = Grid(game);
    const int start = game->Table()->Start();
    std::string coeurs;
    for (size_t place = 10; place < 15; ++place)
        if (game->Table()->PlaceAt(place).filled)
            coeurs += (coeurs.empty() ? "" : "|") + std::to_string(game->Table()->PlaceAt(place).rank);
    std::vector<int32_t> piles[4];
    std::string offers;
    for (int suit = 0; suit < 4; ++suit) {
        piles[suit] = game->Table()->Pile(suit);
        offers += std::to_string(suit) + "," + std::to_string(game->Table()->OfferedRank(suit)) + ";";
    }
    const std::string bar = Bar();
    CloseAll();
    EXPECT_EQ(Key("Card_puzzle_minigame_save"), "1");
    EXPECT_EQ(Key("Card_puzzle_minigame_start_indx"), std::to_string(start));
    EXPECT_EQ(Key("Card_puzzle_minigame_coeur_items"), coeurs);
    EXPECT_EQ(std::count(coeurs.begin(), coeurs.end(), '|'), 2);
    EXPECT_EQ(Key("Card_puzzle_minigame_offered_items"), offers);
    EXPECT_EQ(Bar(), "");

    game = Open();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Grid(game), grid);
    for (int suit = 0; suit < 4; ++suit)
        EXPECT_EQ(game->Table()->Pile(suit), piles[suit]);
    EXPECT_EQ(Bar(), bar);
    EXPECT_EQ(LogCount("does not fit"), 0u);

    // Offers that do not fit the piles are drawn anew; a saved game from
    // before the offers were kept has none, and draws them quietly.
    for (const char* kept : {"0,0;", ""}) {
        SCOPED_TRACE(kept);
        CloseAll();
        SetState("Card_puzzle_minigame_offered_items", kept);
        game = Open();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(Grid(game), grid);
        EXPECT_EQ(Game().GetMiniInventoryCount(), 4u);
        for (int suit = 0; suit < 4; ++suit)
            EXPECT_GE(game->Table()->OfferedRank(suit), 0);
    }
    EXPECT_EQ(LogCount("The board kept in Card_puzzle_minigame_offered_items does not fit the puzzle"), 1u);

    // A start that leaves the run past the cards deals anew.
    CloseAll();
    SetState("Card_puzzle_minigame_start_indx", "9");
    game = Open();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(LogCount("the saved grid does not fit the cards"), 1u);
    EXPECT_EQ(Key("Card_puzzle_minigame_start_indx"), std::to_string(game->Table()->Start()));
    for (int suit = 0; suit < 4; ++suit)
        EXPECT_EQ(game->Table()->Pile(suit).size(), 3u);
}

// Finished before (closed over its end words), the table shows as its end
// left it: every card on its place.
TEST_F(CardPuzzle, AGameFinishedBeforeShowsItsCardsLaidAndItsEndWordsAndSavesNothing)
{
    SetState("CardPuzzleIsFinished", "1");
    SetState("CardPuzzleStartDlg", "1");
    CCardPuzzle* game = Open();
    ASSERT_NE(game, nullptr);
    // Their close is the way back to the merchant.
    game->OnTimer();
    EXPECT_EQ(TakeBodies(), "E");
    game->OnTimer();
    EXPECT_EQ(TakeBodies(), "-");
    EXPECT_EQ(Bar(), "");
    EXPECT_TRUE(game->Table()->IsSolved());
    DrawWindows();
    for (const size_t place : {size_t(0), size_t(19)}) {
        const CardTable::TPlace& laid = game->Table()->PlaceAt(place);
        EXPECT_TRUE(laid.filled);
        EXPECT_EQ(Frame().At(PlaceCentre(place).x, PlaceCentre(place).y), BigColour(int(place / 5), laid.rank));
    }
    CloseAll();
    EXPECT_EQ(Key("Card_puzzle_minigame_save"), "0");
}

TEST_F(CardPuzzle, TheSkipLaysEveryCardAndNothingOfItOutlivesTheWindow)
{
    for (const char* skip : {"SkipCardPuzzle()", "SkipMiniGame()"}) {
        SCOPED_TRACE(skip);
        CCardPuzzle* game = Open();
        ASSERT_NE(game, nullptr);
        Run("MiniGameMenu{ name = 'MiniGameMenu' }()");
        game->OnTimer();
        TakeBodies();
        Run(skip);
        EXPECT_EQ(Bar(), "");
        EXPECT_EQ(Grid(game).find('d'), std::string::npos);
        DrawWindows();
        EXPECT_EQ(Frame().At(PlaceCentre(7).x, PlaceCentre(7).y), BigColour(1, game->Table()->PlaceAt(7).rank));
        game->OnTimer();
        EXPECT_EQ(TakeBodies(), "E");
        EXPECT_EQ(Key("CardPuzzleIsFinished"), "1");
        StartOver();
    }

    // Each visit builds its scene anew, unless a preload found it; the
    // scene kept no longer reaches the window, nor does the skip function.
    for (const bool preload : {false, true})
        EXPECT_EQ(ScenarioGoesWithTheWindow(20021, preload, [&] { return Open() != nullptr; }), !preload);
    Game().BeginBusy();
    ASSERT_NE(Open(), nullptr);
    Game().EndBusy();
    CGameScenario* scenario = Game().FindLoadedScenario(20021);
    CloseAll();
    ASSERT_EQ(Game().FindLoadedScenario(20021), scenario);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Run("SkipCardPuzzle()");
}

TEST_F(CardPuzzle, APatternThatCannotNameTheCardsIsLoggedAndTheDefaultUsed)
{
    // The default names every trefle "0", a picture the game does not have:
    // the trefles stay off the grid and out of the bar.
    CCardPuzzle* game = Open("TrefleFileNameStart = 'trefle_%s'");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(LogCount("TrefleFileNameStart \"trefle_%s\""), 1u);
    EXPECT_EQ(LogCount("FileNameStart"), 1u);
    EXPECT_EQ(game->Table()->PlaceAt(0).rank, -1);
    EXPECT_EQ(BarItem(0), nullptr);
    EXPECT_EQ(Game().GetMiniInventoryCount(), 3u);
}

}  // namespace
