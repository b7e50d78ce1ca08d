// A puzzle left halfway by the window's close box comes back as it was
// left: the close keeps what the puzzle stores when it is left for another
// screen. The merchant's card game with seven cards laid and its bar's
// cards, and closed the instant its last card is laid, the boat engine with two clicks' wires, the torn letter with two
// scraps laid and a third in hand, the water temple's small altar with two
// dials home, the museum plan and the dark room's print with three swaps
// made (the print's four fixed squares home throughout), each then played
// to its end; and every other screen that stores its progress under a
// "..._save" key as it goes, closed as it opens and resumed, its progress as
// the first close saved it.

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenario/GameItem.h"
#include "game/scenes/house/ProfPuzzleWindow.h"
#include "game/scenes/museum/DarkRoomPuzzle.h"
#include "game/scenes/museum/MuseumMapPuzzle.h"
#include "game/scenes/museum/SwapGrid.h"
#include "game/scenes/temple/WaterTempleOltarMini.h"
#include "game/scenes/village/BoatEngine.h"
#include "game/scenes/village/CardPuzzle.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/BoatEnginePlayer.h"
#include "tests/assets/solver/CardPuzzlePlayer.h"
#include "tests/assets/solver/DarkRoomPuzzlePlayer.h"
#include "tests/assets/solver/MuseumMapPuzzlePlayer.h"
#include "tests/assets/solver/TornLetterPlayer.h"
#include "tests/assets/solver/WaterAltarPlayer.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

const std::vector<std::pair<std::string, std::string>> kVillageOpened = {
    {"ChapterID", "2"},         {"StartingLetter", "1"},    {"StartingLetterClose", "1"},
    {"CH01MapsFirstOpen", "1"}, {"ProfHauseFinished", "1"}, {"MuseumFinished", "1"}};

class PuzzleProgressAtTheClose : public WalkthroughDriver {
protected:
    void SetUp() override
    {
        WalkthroughDriver::SetUp();
        ResumeAtScreenChanges(false);
    }

    // The progress key's value in the saved game on disk.
    std::string SavedKey(const std::string& key) { return WalkthroughDriver::SavedKey(SavedGameOnDisk(), key); }

    // The values of the saved game's keys that begin with the prefix.
    std::vector<std::string> SavedKeysOf(const std::string& prefix)
    {
        std::vector<std::string> values;
        for (const auto& [name, value] : SavedGameOnDisk().keys)
            if (std::string(name.CStr()).rfind(prefix, 0) == 0)
                values.push_back(std::string(name.CStr()) + "=" + value.CStr());
        return values;
    }

    // The window closed by its close box, then a new run resumed from the
    // main menu, until a window of the kind shows.
    template <class T> const T* CloseAndResume()
    {
        CloseAndStartAgain();
        EXPECT_TRUE(ClickWindow("Resume"));
        EXPECT_TRUE(Until("the screen resumed", [this] { return ShownWindowOfKind(T::ClassId()) != nullptr; }));
        return static_cast<const T*>(ShownWindowOfKind(T::ClassId()));
    }

    // Each place of the card game: the rank it wants and whether its card
    // lies there.
    static std::vector<std::pair<int32_t, bool>> Places(const CCardPuzzle& game)
    {
        std::vector<std::pair<int32_t, bool>> places;
        for (size_t index = 0; index < game.Table()->PlaceCount(); ++index)
            places.emplace_back(game.Table()->PlaceAt(index).rank, game.Table()->PlaceAt(index).filled);
        return places;
    }

    // Each suit's offered card, and the bar's items by name.
    static std::vector<int32_t> Offered(const CCardPuzzle& game)
    {
        std::vector<int32_t> offered;
        for (int32_t suit = 0; suit < CardTable::kSuits; ++suit)
            offered.push_back(game.Table()->OfferedRank(suit));
        return offered;
    }

    static std::vector<std::string> Bar()
    {
        std::vector<std::string> names;
        CGameMain* game = CGameMain::GetInstance();
        for (size_t index = 0; game && index < game->GetMiniInventoryCount(); ++index)
            names.push_back(game->GetMiniInventoryItem(index)->name.CStr());
        return names;
    }

    static int32_t Laid(const CCardPuzzle& game)
    {
        const auto places = Places(game);
        return int32_t(std::count_if(places.begin(), places.end(), [](const auto& place) { return place.second; }));
    }
};

TEST_F(PuzzleProgressAtTheClose, SevenCardsLaidStayLaidAndTheBarsCardsStayOffered)
{
    StartFrom({"Dealer", CCardPuzzle::kScreenId, kStoryBegun});
    ASSERT_FALSE(HasFatalFailure());
    const auto* game = static_cast<const CCardPuzzle*>(ShownWindowOfKind(CCardPuzzle::ClassId()));
    ASSERT_TRUE(game && game->Table());
    const int32_t dealt = Laid(*game);
    ASSERT_TRUE(TCardPuzzlePlayer::Lay(*this, 7));
    ASSERT_EQ(Laid(*game), dealt + 7);
    const auto left = Places(*game);
    const auto offered = Offered(*game);
    const auto bar = Bar();
    ASSERT_FALSE(bar.empty());

    game = CloseAndResume<CCardPuzzle>();
    EXPECT_EQ(SavedKey("Card_puzzle_minigame_save"), "1");
    ASSERT_TRUE(game && game->Table());
    EXPECT_EQ(Places(*game), left);
    EXPECT_EQ(Offered(*game), offered);
    EXPECT_EQ(Bar(), bar);
    // The game goes on from there to its end.
    CloseDialogs();
    TCardPuzzlePlayer player;
    EXPECT_TRUE(player.Solve(*this));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The game closed the instant the last card is laid, before a tick could
// tell the end: resumed, the table is whole, its end words come, the rule
// says the game is won and the skip stays grey.
TEST_F(PuzzleProgressAtTheClose, TheLastCardLaidAtTheCloseEndsTheGameOnTheResume)
{
    StartFrom({"Dealer", CCardPuzzle::kScreenId, kVillageOpened});
    ASSERT_FALSE(HasFatalFailure());
    const auto* game = static_cast<const CCardPuzzle*>(ShownWindowOfKind(CCardPuzzle::ClassId()));
    ASSERT_TRUE(game && game->Table());
    ASSERT_TRUE(TCardPuzzlePlayer::Lay(*this, int(game->Table()->PlaceCount()) - Laid(*game) - 1));
    Passes(2);
    const auto last = TCardPuzzlePlayer::NextMove(*game);
    ASSERT_TRUE(last.has_value());
    MoveMouse(last->from.x, last->from.y);
    Passes(2);
    Click(last->from.x, last->from.y);
    Passes(2);
    MoveMouse(last->to.x, last->to.y);
    Press(last->to.x, last->to.y);
    Release(last->to.x, last->to.y, 0);

    CloseAndStartAgain();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ClickWindow("Resume"));
    ASSERT_TRUE(WordsOpen("card_puzzle_end_dlg"));
    EXPECT_EQ(GameState("CardPuzzleIsFinished"), "1");
    EXPECT_EQ(ShownText("task"), StringText("cardpuzzle_task_done"));
    EXPECT_EQ(ShownWindow("SkipBtn"), nullptr);
    Screenshot("resumed_whole");
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(PuzzleProgressAtTheClose, TheBoatEnginesWiresStayAsLeft)
{
    StartFrom({"Wirer", CBoatEngine::kScreenId, kVillageOpened});
    ASSERT_FALSE(HasFatalFailure());
    const auto* engine = static_cast<const CBoatEngine*>(ShownWindowOfKind(CBoatEngine::ClassId()));
    ASSERT_TRUE(engine && engine->Board());
    Passes(2);
    CloseDialogs();
    // Two clicks that swing wires and leave no chain.
    ASSERT_EQ(TBoatEnginePlayer::SwingWithoutChain(*this, 2), 2) << "the start left fewer than two clicks to make";
    const auto left = engine->Board()->Board();
    const std::string kept = engine->Board()->KeptText().CStr();

    engine = CloseAndResume<CBoatEngine>();
    EXPECT_EQ(SavedKey("Boat_engine_save"), "1");
    EXPECT_EQ(SavedKey("Boat_engine_wires"), kept);
    ASSERT_TRUE(engine && engine->Board());
    EXPECT_EQ(engine->Board()->Board(), left);
    EXPECT_EQ(std::string(engine->Board()->KeptText().CStr()), kept);
    for (size_t wire = 0; wire < engine->Wires().size(); ++wire)
        EXPECT_EQ(engine->Wires()[wire].picture->IsVisible(), engine->Board()->Wires()[wire].placed) << wire;
    // The engine is wired from there.
    TBoatEnginePlayer player;
    EXPECT_TRUE(player.Solve(*this));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(PuzzleProgressAtTheClose, TwoScrapsLaidOnTheTornLetterStayLaid)
{
    StartFrom(kAtTheTornLetter);
    ASSERT_FALSE(HasFatalFailure());
    const auto* letter = static_cast<const CProfPuzzleWindow*>(ShownWindowOfKind(CProfPuzzleWindow::ClassId()));
    ASSERT_NE(letter, nullptr);
    CloseDialogs();
    const TRect window = letter->GetScreenRect();
    const auto click = [&](const TPoint& at) {
        MoveMouse(window.left + at.x, window.top + at.y);
        Click(window.left + at.x, window.top + at.y);
    };
    for (const int32_t scrap : {1, 4}) {
        click(letter->Board().Scrap(scrap).trayCentre);
        click(letter->Board().Scrap(scrap).placeCentre);
        ASSERT_TRUE(letter->Board().Scrap(scrap).placed) << scrap;
    }
    // A third in hand is not laid.
    click(letter->Board().Scrap(2).trayCentre);
    ASSERT_EQ(letter->Board().Carried(), 2);

    letter = CloseAndResume<CProfPuzzleWindow>();
    EXPECT_EQ(SavedKey("Prof_puzzle_save"), "1");
    EXPECT_EQ(SavedKey("Prof_puzzle_scraps"), "1;4;");
    ASSERT_NE(letter, nullptr);
    for (int32_t scrap = 0; scrap < TTornLetterBoard::kScraps; ++scrap) {
        const bool laid = scrap == 1 || scrap == 4;
        EXPECT_EQ(letter->Board().Scrap(scrap).placed, laid) << scrap;
        EXPECT_EQ(letter->Board().Scrap(scrap).taken, laid) << scrap;
    }
    EXPECT_EQ(letter->Board().Carried(), -1);
    // The letter is pieced from there.
    CloseDialogs();
    TTornLetterPlayer player;
    EXPECT_TRUE(player.Solve(*this));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(PuzzleProgressAtTheClose, TwoDialsTurnedHomeStayHome)
{
    auto withTheTemple = kStoryBegun;
    withTheTemple.emplace_back("WaterTempleFinished", "1");
    StartFrom({"Brook", 20023, withTheTemple});
    ASSERT_FALSE(HasFatalFailure());
    const auto* altar = static_cast<const CWaterTempleOltarMini*>(ShownWindowOfKind(CWaterTempleOltarMini::ClassId()));
    ASSERT_NE(altar, nullptr);
    Passes(2);
    CloseDialogs();
    int32_t turned = 0;
    for (int32_t dial = 0; dial < DialSet::kDials && turned < 2; ++dial) {
        if (TWaterAltarPlayer::ClicksHome(altar->Dials().Angle(dial)) == 0)
            continue;
        ASSERT_TRUE(TWaterAltarPlayer::TurnHome(*this, dial));
        ++turned;
    }
    ASSERT_EQ(turned, 2) << "the altar's draw left fewer than two dials away from home";
    std::array<int32_t, DialSet::kDials> left{};
    for (int32_t dial = 0; dial < DialSet::kDials; ++dial)
        left[size_t(dial)] = altar->Dials().Angle(dial);

    altar = CloseAndResume<CWaterTempleOltarMini>();
    EXPECT_EQ(SavedKey("Water_temple_oltar_mini_save"), "1");
    ASSERT_NE(altar, nullptr);
    for (int32_t dial = 0; dial < DialSet::kDials; ++dial)
        EXPECT_EQ(altar->Dials().Angle(dial), left[size_t(dial)]) << "dial " << dial;
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// A grid puzzle, the player that solves it and the swaps it chooses.
struct TGridPuzzle {
    const char* name;
    int32_t screen;
    TClassId (*kind)();
    std::optional<TGridPuzzlePlayer::TSwap> (*nextSwap)(const SlideGrid&);
    std::unique_ptr<IPuzzlePlayer> (*player)();
};

void PrintTo(const TGridPuzzle& row, std::ostream* out) { *out << row.name; }

class GridPuzzleAtTheClose : public PuzzleProgressAtTheClose, public ::testing::WithParamInterface<TGridPuzzle> {
protected:
    const CGridPuzzleWindow* Puzzle()
    {
        return static_cast<const CGridPuzzleWindow*>(ShownWindowOfKind(GetParam().kind()));
    }

    static std::vector<std::pair<int32_t, int32_t>> CellsOf(const SlideGrid& grid)
    {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (const SlideGrid::TCell& cell : grid.Cells())
            cells.emplace_back(cell.row, cell.column);
        return cells;
    }

    static void ExpectFixedPiecesHome(const SlideGrid& grid)
    {
        for (const auto& piece : grid.Pieces())
            if (grid.IsFixed(piece->homeRow, piece->homeColumn)) {
                EXPECT_TRUE(piece->IsAtHome()) << "the piece of (" << piece->homeRow << ", " << piece->homeColumn
                                               << ") stands in (" << piece->row << ", " << piece->column << ")";
            }
    }
};

TEST_P(GridPuzzleAtTheClose, ThreeSwapsMadeStayMadeAndTheFixedSquaresHome)
{
    const TGridPuzzle& row = GetParam();
    StartFrom({"Mender", row.screen, kStoryBegun});
    ASSERT_FALSE(HasFatalFailure());
    const CGridPuzzleWindow* puzzle = Puzzle();
    ASSERT_NE(puzzle, nullptr);
    CloseDialogs();
    for (int swaps = 0; swaps < 3; ++swaps) {
        const auto swap = row.nextSwap(puzzle->Grid());
        ASSERT_TRUE(swap) << "the shuffle left fewer than three swaps to make";
        for (const CGridPiece* piece : {swap->first, swap->second}) {
            const TPoint at = TGridPuzzlePlayer::ClickPoint(*puzzle, *piece);
            Click(at.x, at.y);
        }
        ASSERT_TRUE(Until("the pieces at rest", [&] { return !puzzle->Grid().IsSliding(); }));
    }
    ExpectFixedPiecesHome(puzzle->Grid());
    const auto left = CellsOf(puzzle->Grid());

    for (int closes = 0; closes < 2; ++closes) {
        CloseAndStartAgain();
        ASSERT_TRUE(ClickWindow("Resume"));
        ASSERT_TRUE(Until("the puzzle resumed", [this] { return Puzzle() != nullptr; }));
        puzzle = Puzzle();
        EXPECT_EQ(CellsOf(puzzle->Grid()), left) << "after close " << closes + 1;
        ExpectFixedPiecesHome(puzzle->Grid());
    }
    // The puzzle goes on from there to its end.
    CloseDialogs();
    EXPECT_TRUE(row.player()->Solve(*this));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(
    GridPuzzles, GridPuzzleAtTheClose,
    ::testing::Values(TGridPuzzle{"TheMuseumPlan", 20003, &CMuseumMapPuzzle::ClassId, &TMuseumMapPuzzlePlayer::NextSwap,
                                  NewPlayer<TMuseumMapPuzzlePlayer>},
                      TGridPuzzle{"ThePrint", 20005, &CDarkRoomPuzzle::ClassId, &TDarkRoomPuzzlePlayer::NextSwap,
                                  NewPlayer<TDarkRoomPuzzlePlayer>}),
    [](const auto& info) { return std::string(info.param.name); });

// A screen that stores its progress as it goes, under its save key and the
// keys that share the save key's stem, with what its prepared game needs.
struct TSavingScreen {
    int32_t screen;
    const char* saveKey;
    std::vector<std::pair<std::string, std::string>> keys;
};

void PrintTo(const TSavingScreen& row, std::ostream* out) { *out << row.screen; }

class ScreenProgressAtTheClose : public PuzzleProgressAtTheClose,
                                 public ::testing::WithParamInterface<TSavingScreen> {};

TEST_P(ScreenProgressAtTheClose, TheFirstCloseStoresItAndAResumeKeepsIt)
{
    const TSavingScreen& row = GetParam();
    auto keys = kStoryBegun;
    keys.insert(keys.end(), row.keys.begin(), row.keys.end());
    StartFrom({"Keeper", row.screen, keys});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), row.screen);
    CloseDialogs();

    const std::string stem = std::string(row.saveKey).substr(0, std::string(row.saveKey).size() - 4);
    ASSERT_TRUE(CloseRun());
    EXPECT_EQ(SavedKey(row.saveKey), "1");
    const std::vector<std::string> left = SavedKeysOf(stem);
    StartRun();
    ReachMainMenu();
    ASSERT_TRUE(ClickWindow("Resume"));
    ASSERT_TRUE(Until("screen " + std::to_string(row.screen),
                      [&] { return CGameMain::GetInstance()->GetActualScreen() == row.screen; }));
    Passes(30);
    ASSERT_TRUE(CloseRun());
    EXPECT_EQ(SavedKeysOf(stem), left);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

const std::vector<std::pair<std::string, std::string>> kTemplesOpen = {
    {"ProfHauseFinished", "1"}, {"MuseumFinished", "1"}, {"ChapterID", "3"}};

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenProgressAtTheClose,
    // (The museum's scale, 20006, opens only on the library's things in the
    // mini-game bar, which a prepared game does not carry: the walkthrough
    // closes and resumes it on its way.)
    ::testing::Values(
        TSavingScreen{20002, "Prof_puzzle_save", {}}, TSavingScreen{20003, "Museum_map_puzzle_save", {}},
        TSavingScreen{20005, "Dark_room_puzzle_save", {}},
        TSavingScreen{20008, "Restaurator_minigame_save", {{"ProfHauseFinished", "1"}, {"MuseumFinished", "1"}}},
        TSavingScreen{20009, "Ixtlacoya_minigame_save", {}}, TSavingScreen{20020, "Boat_engine_save", kVillageOpened},
        TSavingScreen{10016, "Earth_temple_door_save", kTemplesOpen},
        TSavingScreen{10017, "Fire_temple_door_save", kTemplesOpen},
        TSavingScreen{10018, "Air_temple_door_save", kTemplesOpen},
        TSavingScreen{10019, "Water_temple_door_save", kTemplesOpen},
        TSavingScreen{20022, "Earth_temple_oltar_save", {{"EarthTempleFinished", "1"}}},
        TSavingScreen{20024, "Fire_temple_oltar_mini_save", {{"FireTempleFinished", "1"}}},
        TSavingScreen{20025, "Air_temple_oltar_save", {{"AirTempleFinished", "1"}}},
        TSavingScreen{10026, "Main_temple_oltar_save", {{"ProfHauseFinished", "1"}, {"MuseumFinished", "1"}}}),
    [](const auto& info) { return std::to_string(info.param.screen); });

}  // namespace
