// Every puzzle screen keeps its board however the player leaves it: each one
// reached as play reaches it, a move made through the mouse, the screen left
// by each way there is (the map: to another place and back, then its own
// place clicked on the map opened over it, or for a screen entered from a
// place, that place and in again; the main menu and "Resume"; the game
// closed as its window's close box closes it, which writes the saved game,
// started again and resumed; the screen's own way out and back; the screen
// entered again while it stands, as a screen's buttons and words lead to a
// screen), and come back to: the puzzle holds the board as it was left and
// draws it so, and a skip armed has not started its wait over. Whether the
// screen offers the map and a way out of its own is checked against the
// case wherever the screen is reached. Every screen with a skip keeps the
// skip's charge across a close: a wait part run comes back as far run, a
// skip lit comes back lit, its button drawn as before; and the click that
// solves the puzzle, its skip lit, greys the skip and takes its charge at
// once, and the game closed at any frame from that click until the end
// shows keeps the move and no charge, and the board resumed is the one the
// move left, whether the game saved it won or not. Every board closed and
// resumed after each right move a player makes takes the next one, up to
// its end. A
// puzzle screen of the screen table without a case here fails, and so does
// a screen whose scene hooks a skip.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "game/app/ScreenCatalogue.h"
#include "game/maps/GameMaps.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/house/ProfBagWindow.h"
#include "game/scenes/house/ProfPuzzleWindow.h"
#include "game/scenes/house/ProfSafeWindow.h"
#include "game/scenes/library/ElbibRestaurator.h"
#include "game/scenes/library/RestorerCodec.h"
#include "game/scenes/museum/DarkRoomPuzzle.h"
#include "game/scenes/museum/FerrandArm.h"
#include "game/scenes/museum/IxtlacoyaMiniGame.h"
#include "game/scenes/museum/MuseumMapPuzzle.h"
#include "game/scenes/museum/MuseumScaleWindow.h"
#include "game/scenes/museum/SlideGrid.h"
#include "game/scenes/temple/FireTempleOltarMini.h"
#include "game/scenes/temple/MainTempleOltar.h"
#include "game/scenes/temple/TempleDoor.h"
#include "game/scenes/temple/TempleOltarMini.h"
#include "game/scenes/temple/WaterTempleOltarMini.h"
#include "game/scenes/village/BoatEngine.h"
#include "game/scenes/village/CardPuzzle.h"
#include "game/scenes/village/VillageLandingStage.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/BoatEnginePlayer.h"
#include "tests/assets/solver/CardPuzzlePlayer.h"
#include "tests/assets/solver/CarryPlacePlayer.h"
#include "tests/assets/solver/DarkRoomPuzzlePlayer.h"
#include "tests/assets/solver/FireAltarPlayer.h"
#include "tests/assets/solver/IxtlacoyaPlayer.h"
#include "tests/assets/solver/MuseumMapPuzzlePlayer.h"
#include "tests/assets/solver/MuseumScalePlayer.h"
#include "tests/assets/solver/ProfSafePlayer.h"
#include "tests/assets/solver/RestorerPlayer.h"
#include "tests/assets/solver/ScreenPuzzles.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/solver/WaterAltarPlayer.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/ResumedPictures.h"
#include "tests/assets/support/SkipScreenFixture.h"
#include "tests/assets/support/StoryStages.h"

namespace {

struct TBoardCase;

const TKeys kInTheVillage = With(
    kStoryBegun, {{"ChapterID", "2"}, {"CH01MapsFirstOpen", "1"}, {"ProfHauseFinished", "1"}, {"MuseumFinished", "1"}});
const TKeys kAtTheTemples =
    With(kStoryBegun, {{"ProfHauseFinished", "1"}, {"MuseumFinished", "1"}, {"ChapterID", "3"}});

class PuzzleBoards : public ResumedPictures {
public:
    using PlaythroughFixture::GameState;
    using WalkthroughDriver::CentreOf;
    using WalkthroughDriver::EnterPlace;
    using WalkthroughDriver::PlayHunt;
    using WalkthroughDriver::SolvePuzzle;
    using WalkthroughDriver::TakeInHand;
    using WalkthroughDriver::UseItemOn;

    template <class T> const T* Shown() { return static_cast<const T*>(ShownWindowOfKind(T::ClassId())); }

    // A prepared game resumed at its screen, where a place of it is entered
    // when named.
    void StartAt(const TPreparedGame& game, const char* place = nullptr)
    {
        StartFrom(game);
        if (place && !HasFatalFailure())
            EnterPlace(place);
    }
    void StartAt(int32_t screen, const TKeys& keys) { StartAt(TPreparedGame{"Keeper", screen, keys}); }

    // The scale, as play comes to it: the photographs pieced, the library's
    // things found and laid in the mini-game bar.
    void WalkToTheScale()
    {
        StartAt(kTheShowRoomsDone, "calendar");
        TIxtlacoyaPlayer photos;
        SolvePuzzle(photos);
        AwaitScreenChange();
        PlayHunt();
        AwaitScreenChange();
    }

    // A click, and what the test looks at once the game has taken a click
    // on the screen, not on words over it.
    void Click(int x, int y) override
    {
        const bool onTheScreen = Dialog() == nullptr;
        ResumedPictures::Click(x, y);
        if (mAfterClick && onTheScreen)
            mAfterClick();
    }

protected:
    std::function<void()> mAfterClick;

    // Until the screen's scene shows, the words over it closed.
    void AwaitScreen(int32_t screen)
    {
        ASSERT_TRUE(Until("screen " + std::to_string(screen), [this, screen] {
            CloseDialogs();
            return CGameMain::GetInstance() && CGameMain::GetInstance()->GetActualScreen() == screen && ScreenModal();
        }));
    }

    // The case's board as play comes to it, settled, the words over it
    // closed.
    void ReachTheBoard(const TBoardCase& row);
    // Starts the skip's wait, by its own step or else by the case's move;
    // false when it could not be made.
    bool StartTheSkipsWait(const TBoardCase& row);

    // The game closed as its close box closes it, started again and
    // resumed at the screen.
    void CloseAndResume(int32_t screen)
    {
        CloseAndStartAgain();
        ASSERT_FALSE(HasFatalFailure());
        ClickMenuButton("Resume");
        AwaitScreen(screen);
    }

    void SetUp() override
    {
        ResumedPictures::SetUp();
        ResumeAtScreenChanges(false);
    }
};

// A puzzle screen, how play comes to it, a move on it and its board read.
struct TBoardCase {
    const char* name;
    int32_t screen;
    void (*reach)(PuzzleBoards&);
    // False when no move could be made.
    bool (*move)(PuzzleBoards&);
    std::string (*board)(PuzzleBoards&);
    // The skip's lit button.
    const char* skip;
    // What starts the skip's wait, when the move does not: false when it
    // could not be made.
    bool (*armSkip)(PuzzleBoards&) = nullptr;
    // For a screen no map leads to: the screen of a map's place it is
    // entered from, and the place there that leads in (none where the
    // screen's words lead in as it opens, or its search done leads on by
    // itself). 0 where the map offers no way.
    int32_t home = 0;
    const char* wayIn = nullptr;
    // Whether the home's search, done, leads in: it is played first.
    bool searchLeadsIn = false;
};

void PrintTo(const TBoardCase& row, std::ostream* out) { *out << row.name; }

void PuzzleBoards::ReachTheBoard(const TBoardCase& row)
{
    row.reach(*this);
    if (HasFatalFailure())
        return;
    Passes(2);
    CloseDialogs();
}

bool PuzzleBoards::StartTheSkipsWait(const TBoardCase& row)
{
    return row.armSkip ? row.armSkip(*this) : row.move(*this);
}

template <class T> std::string Joined(const T& values)
{
    std::string text;
    for (const auto& value : values)
        text += std::to_string(value) + " ";
    return text;
}

// Carried pieces: the places shown and the pieces set.
template <class T> std::string CarriedPiecesBoard(PuzzleBoards& driver)
{
    const T* puzzle = driver.Shown<T>();
    if (!puzzle)
        return "(none)";
    return std::string(puzzle->Model().SaveText(CarryPlaceModel::EList::Places).CStr()) + " | " +
           puzzle->Model().SaveText(CarryPlaceModel::EList::Pieces).CStr();
}

std::string GridBoard(PuzzleBoards& driver)
{
    const auto* grid = static_cast<const CGridPuzzleWindow*>(driver.ShownWindowOfKind(CGridPuzzleWindow::ClassId()));
    if (!grid)
        return "(none)";
    std::string cells;
    for (const SlideGrid::TCell& cell : grid->Grid().Cells())
        cells += std::to_string(cell.row) + "," + std::to_string(cell.column) + " ";
    return cells;
}

template <class TPlayer> bool SwapOnce(PuzzleBoards& driver)
{
    const auto* grid = static_cast<const CGridPuzzleWindow*>(driver.ShownWindowOfKind(CGridPuzzleWindow::ClassId()));
    const auto swap = grid ? TPlayer::NextSwap(grid->Grid()) : std::nullopt;
    if (!swap)
        return false;
    for (const CGridPiece* piece : {swap->first, swap->second}) {
        const TPoint at = TGridPuzzlePlayer::ClickPoint(*grid, *piece);
        driver.Click(at.x, at.y);
    }
    return driver.Until("the pieces at rest", [grid] { return !grid->Grid().IsSliding(); });
}

bool SetOnePiece(PuzzleBoards& driver, TCarryPlacePlayer player) { return player.SetPieces(driver, 1) == 1; }

template <int32_t Screen> void ReachTheTemple(PuzzleBoards& driver) { driver.StartAt(Screen, kAtTheTemples); }

// A temple's small altar, its door open and its hall searched, as the camp
// leaves the temples.
void ReachTheSmallAltar(PuzzleBoards& driver, int32_t screen, const char* doorOpen, const char* searched)
{
    driver.StartAt(At(kTheCampDone, screen, {{doorOpen, "1"}, {searched, "1"}}));
}

template <int32_t Screen> bool SetADoorPiece(PuzzleBoards& driver)
{
    return SetOnePiece(driver, TCarryPlacePlayer::ForTempleDoor(Screen));
}

template <int32_t Screen> bool SetASmallAltarPiece(PuzzleBoards& driver)
{
    return SetOnePiece(driver, TCarryPlacePlayer::ForSmallAltar(Screen));
}

bool TurnTheWheels(PuzzleBoards& driver)
{
    for (const int32_t wheel : {0, 0, 2}) {
        const TRect area = BagWheels::Area(wheel);
        driver.ClickAt(TPoint((area.left + area.right) / 2, (area.top + area.bottom) / 2));
    }
    return true;
}

bool LayTwoScraps(PuzzleBoards& driver)
{
    const auto* letter = driver.Shown<CProfPuzzleWindow>();
    if (!letter)
        return false;
    const TRect window = letter->GetScreenRect();
    for (const int32_t scrap : {1, 4}) {
        for (const TPoint& at : {letter->Board().Scrap(scrap).trayCentre, letter->Board().Scrap(scrap).placeCentre})
            driver.ClickAt(TPoint(window.left + at.x, window.top + at.y));
    }
    return true;
}

bool LayAnObjectOnTheScale(PuzzleBoards& driver)
{
    CGameMain* game = CGameMain::GetInstance();
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind)
        if (game && game->FindMiniInventoryItem(ScaleModel::ItemName(kind)))
            return TMuseumScalePlayer::Lay(driver, kind, ScaleModel::EPan::kLeft);
    return false;
}

bool ScrapeAStain(PuzzleBoards& driver)
{
    CGameScenario* scene = driver.Scenario();
    if (!scene || scene->mSpecialSprites.empty())
        return false;
    // Held from the stain before, when no resume came between.
    const CGameItem* held = CGameMain::GetInstance()->GetSelectedInventoryItem();
    if (!held || held->name != TString("restorer_blade"))
        driver.TakeInHand("restorer_blade");
    const auto point = TRestorerPlayer::ScrapePoint(*scene, *scene->mSpecialSprites.front());
    if (!point)
        return false;
    const size_t before = scene->mSpecialSprites.size();
    driver.ClickAt(*point);
    return scene->mSpecialSprites.size() == before - 1;
}

bool TurnADialHome(PuzzleBoards& driver)
{
    const auto* altar = driver.Shown<CWaterTempleOltarMini>();
    for (int32_t dial = 0; altar && dial < DialSet::kDials; ++dial)
        if (TWaterAltarPlayer::ClicksHome(altar->Dials().Angle(dial)) > 0)
            return TWaterAltarPlayer::TurnHome(driver, dial);
    return false;
}

bool TurnTheTiles(PuzzleBoards& driver)
{
    auto* altar = static_cast<CFireTempleOltarMini*>(driver.ShownWindowOfKind(CFireTempleOltarMini::ClassId()));
    if (!altar)
        return false;
    const auto plan = TFireAltarPlayer::Plan(altar->Grid());
    TWindow* arrow = plan.empty() ? nullptr : altar->FindChild(TFireAltarPlayer::ArrowName(plan.front()).c_str());
    if (!arrow)
        return false;
    driver.ClickAt(PuzzleBoards::CentreOf(arrow->GetScreenRect()));
    return driver.Until("the tiles at rest", [altar] { return !altar->Grid().IsBusy(); });
}

// The launch's building stage with her four parts carried, each from its
// place: the lodging, the storehouse and its engine, the merchant's game
// done.
const TPreparedGame kTheLaunchsPartsCarried = {
    "Keeper",
    10011,
    With(kStoryBegun, {{"ChapterID", "2"},
                       {"CH01MapsFirstOpen", "1"},
                       {"ProfHauseFinished", "1"},
                       {"MuseumFinished", "1"},
                       {"VillageLSFirstDialog", "1"},
                       {"VillageLSSecondDialog", "1"},
                       {"VillagePHFinished", "1"},
                       {"VillageStoreFinished", "1"},
                       {"BoatEngineIsFinished", "1"},
                       {"VillageMHFinished", "1"},
                       {"VillageMHFinishDlg", "1"}}),
    {Carried("ship_body", "village_storage/ship_body", "village_storage/ship_body"),
     Carried("ship_bone", "village_prof_house/ship_bone", "village_prof_house/ship_bone"),
     Carried("ship_chairs", "merchant_house/ship_chairs", "merchant_house/ship_chairs"),
     Carried("ship_engine", "boatengine/ship_engine", "boatengine/ship_engine")}};

// The parts on the launch.
std::string LaunchBoard(PuzzleBoards& d)
{
    CGameScenario* scene = d.Shown<CVillageLandingStage>() ? d.Scenario() : nullptr;
    if (!scene)
        return "(none)";
    std::string board;
    for (const char* part : {"ship_body", "ship_bone", "ship_chairs", "ship_engine"}) {
        const CGameItem* item = scene->FindItem(part, -1);
        board += item && item->state != CGameItem::kStateBox ? "set " : "- ";
    }
    return board;
}

const TBoardCase kBoardCases[] = {
    {"TheSafe", 20001, [](PuzzleBoards& d) { d.StartAt(kTheLetterPieced, "safe"); },
     [](PuzzleBoards& d) { return TProfSafePlayer::TurnDial(d, 0, 2) && TProfSafePlayer::TurnDial(d, 1, 1); },
     [](PuzzleBoards& d) {
         const auto* safe = d.Shown<CProfSafeWindow>();
         return safe ? Joined(
                           std::vector<int32_t>{safe->Dials().Value(0), safe->Dials().Value(1), safe->Dials().Value(2)})
                     : "(none)";
     },
     "SkipProfSafe", nullptr, 10001, "safe"},
    {"TheTornLetter", 20002, [](PuzzleBoards& d) { d.StartAt(kAtTheTornLetter); }, LayTwoScraps,
     [](PuzzleBoards& d) {
         const auto* letter = d.Shown<CProfPuzzleWindow>();
         return letter ? std::string(letter->Board().KeptText().CStr()) : "(none)";
     },
     "SkipProfPuzzle", nullptr, 10001},
    // Left by the map, the plan is come back to through the back hall's door,
    // whose words lead to the reception, whose words offer it again.
    {"TheMuseumPlan", 20003,
     [](PuzzleBoards& d) {
         d.StartAt(At(kTheHouseDone, 20003, {{"MuseumBackReceptionOpened", "1"}}));
     },
     SwapOnce<TMuseumMapPuzzlePlayer>, GridBoard, "SkipMPuzzle", nullptr, 10002, "door"},
    {"TheArmsGlass", 20004, [](PuzzleBoards& d) { d.StartAt(kTheArmsToolsFound, "showcase"); },
     [](PuzzleBoards& d) {
         d.UseItemOn("tapadokorong", "tapadokorong");
         return true;
     },
     [](PuzzleBoards& d) {
         const auto* arm = d.Shown<CFerrandArm>();
         return arm ? std::string(arm->IsCupPlaced() ? "cup on" : "cup off") : "(none)";
     },
     "SkipFerrandArm", [](PuzzleBoards&) { return true; }, 10004, "showcase"},
    {"ThePrint", 20005,
     [](PuzzleBoards& d) {
         d.StartAt(At(kTheArmFreed, 10009, {{"DRShutterOpened", "1"}, {"DRObjsOnPlace", "2"}}), "trays");
     },
     SwapOnce<TDarkRoomPuzzlePlayer>, GridBoard, "SkipDrPuzzle", nullptr, 10009, "trays"},
    {"TheScale", 20006, [](PuzzleBoards& d) { d.WalkToTheScale(); }, LayAnObjectOnTheScale,
     [](PuzzleBoards& d) {
         const auto* scale = d.Shown<CMuseumScaleWindow>();
         return scale ? std::string(scale->Scale().Save().CStr()) : "(none)";
     },
     "SkipBtn", nullptr, 10008, nullptr, true},
    {"TheBag", 20007, [](PuzzleBoards& d) { d.StartAt(kTheSafeDone, "bag"); }, TurnTheWheels,
     // The open bag draws no wheels.
     [](PuzzleBoards& d) {
         const auto* bag = d.Shown<CProfBagWindow>();
         return !bag                                             ? "(none)"
                : d.GameState(ProgressKey::ProfBagOpened) == "1" ? "open"
                                                                 : Joined(bag->Wheels().Values());
     },
     "SkipProfLock", nullptr, 10001, "bag"},
    {"TheEasel", 20008, [](PuzzleBoards& d) { d.StartAt(kAtTheEasel); }, ScrapeAStain,
     [](PuzzleBoards& d) {
         CGameScenario* scene = d.Shown<CElbibRestaurator>() ? d.Scenario() : nullptr;
         return scene ? std::string(RestorerCodec::SaveText(scene->mSpecialSprites).CStr()) : "(none)";
     },
     "SkipRest", nullptr, 10010},
    {"ThePhotographs", 20009, [](PuzzleBoards& d) { d.StartAt(kTheShowRoomsDone, "calendar"); },
     [](PuzzleBoards& d) { return TIxtlacoyaPlayer::LayScraps(d, 2); },
     [](PuzzleBoards& d) {
         const auto* game = d.Shown<CIxtlacoyaMiniGame>();
         std::string lists;
         for (const IxtlacoyaLists::EList list : IxtlacoyaLists::kLists)
             lists += std::string(game ? game->Lists().SaveText(list).CStr() : "(none)") + " | ";
         return lists;
     },
     "SkipIxtlacoyaMini", nullptr, 10005, "calendar"},
    {"TheBoatEngine", 20020,
     [](PuzzleBoards& d) {
         d.StartAt(At(kTheArchiveDone, 20020, {{"VillageStorFinishDlg", "1"}}));
     },
     [](PuzzleBoards& d) { return TBoatEnginePlayer::SwingWithoutChain(d, 2) == 2; },
     [](PuzzleBoards& d) {
         const auto* engine = d.Shown<CBoatEngine>();
         return engine && engine->Board() ? std::string(engine->Board()->KeptText().CStr()) : "(none)";
     },
     "SkipBE", nullptr, 10013},
    {"TheCards", 20021,
     [](PuzzleBoards& d) {
         d.StartAt(At(kTheArchiveDone, 20021, {{"VillageMHStartDlg", "1"}, {"VillageMHShipChairDlg", "1"}}));
     },
     [](PuzzleBoards& d) { return TCardPuzzlePlayer::Lay(d, 3); },
     [](PuzzleBoards& d) {
         const auto* game = d.Shown<CCardPuzzle>();
         if (!game || !game->Table())
             return std::string("(none)");
         std::string board;
         for (size_t index = 0; index < game->Table()->PlaceCount(); ++index)
             board += game->Table()->PlaceAt(index).filled ? "x" : ".";
         for (int32_t suit = 0; suit < CardTable::kSuits; ++suit)
             board += " " + std::to_string(game->Table()->OfferedRank(suit));
         return board;
     },
     "SkipBtn", nullptr, 10012, nullptr, true},
    {"TheEarthAltar", 20022,
     [](PuzzleBoards& d) { ReachTheSmallAltar(d, 20022, "EarthTempleDoorFinished", "EarthTempleFinished"); },
     SetASmallAltarPiece<20022>, CarriedPiecesBoard<CTempleOltarMini>, "SkipWaterTempleDoor", nullptr, 10021, nullptr,
     true},
    {"TheWaterAltar", 20023,
     [](PuzzleBoards& d) { ReachTheSmallAltar(d, 20023, "WaterTempleDoorFinished", "WaterTempleFinished"); },
     TurnADialHome,
     [](PuzzleBoards& d) {
         const auto* altar = d.Shown<CWaterTempleOltarMini>();
         std::vector<int32_t> angles;
         for (int32_t dial = 0; altar && dial < DialSet::kDials; ++dial)
             angles.push_back(altar->Dials().Angle(dial));
         return altar ? Joined(angles) : "(none)";
     },
     "SkipWaterTempleDoor", nullptr, 10022, nullptr, true},
    {"TheFireAltar", 20024,
     [](PuzzleBoards& d) { ReachTheSmallAltar(d, 20024, "FireTempleDoorFinished", "FireTempleFinished"); },
     TurnTheTiles,
     [](PuzzleBoards& d) {
         const auto* altar = d.Shown<CFireTempleOltarMini>();
         return altar ? std::string(altar->Grid().Save().CStr()) : "(none)";
     },
     "SkipWaterTempleDoor", nullptr, 10023, nullptr, true},
    {"TheAirAltar", 20025,
     [](PuzzleBoards& d) { ReachTheSmallAltar(d, 20025, "AirTempleDoorFinished", "AirTempleFinished"); },
     SetASmallAltarPiece<20025>, CarriedPiecesBoard<CTempleOltarMini>, "SkipWaterTempleDoor", nullptr, 10024, nullptr,
     true},
    {"TheEarthDoor", 10016, ReachTheTemple<10016>, SetADoorPiece<10016>, CarriedPiecesBoard<CTempleDoor>,
     "SkipWaterTempleDoor"},
    {"TheFireDoor", 10017, ReachTheTemple<10017>, SetADoorPiece<10017>, CarriedPiecesBoard<CTempleDoor>,
     "SkipWaterTempleDoor"},
    {"TheAirDoor", 10018, ReachTheTemple<10018>, SetADoorPiece<10018>, CarriedPiecesBoard<CTempleDoor>,
     "SkipWaterTempleDoor"},
    {"TheWaterDoor", 10019, ReachTheTemple<10019>, SetADoorPiece<10019>, CarriedPiecesBoard<CTempleDoor>,
     "SkipWaterTempleDoor"},
    {"TheGreatAltar", 10026,
     [](PuzzleBoards& d) {
         d.StartAt(10026, With(kStoryBegun, {{"ProfHauseFinished", "1"}, {"MuseumFinished", "1"}}));
     },
     [](PuzzleBoards& d) { return SetOnePiece(d, TCarryPlacePlayer::ForMainAltar()); },
     CarriedPiecesBoard<CMainTempleOltar>, "SkipWaterTempleDoor"},
    {"TheLaunch", 10011, [](PuzzleBoards& d) { d.StartAt(kTheLaunchsPartsCarried); },
     [](PuzzleBoards& d) {
         d.UseItemOn("ship_body", "ship_body");
         return true;
     },
     LaunchBoard, "SkipLSBoat", [](PuzzleBoards&) { return true; }},
};

// How far the skip's wait has run: the puzzle's, or the launch's.
int32_t SkipCharge(PuzzleBoards& d)
{
    if (const auto* puzzle = d.Shown<CPuzzleSceneWindow>())
        return puzzle->SkipCharge();
    const auto* launch = d.Shown<CVillageLandingStage>();
    return launch ? launch->SkipCharge() : -1;
}

// The ways a player leaves a puzzle's screen and comes back to it.
enum class EWay { TheMapAndBack, TheMenuAndResume, ACloseAndResume, ItsOwnWayOutAndBack, TheSameScreenEnteredAgain };

struct TWay {
    EWay way;
    const char* name;
};

void PrintTo(const TWay& way, std::ostream* out) { *out << way.name; }

const TWay kWays[] = {{EWay::TheMapAndBack, "TheMapAndBack"},
                      {EWay::TheMenuAndResume, "TheMenuAndResume"},
                      {EWay::ACloseAndResume, "ACloseAndResume"},
                      {EWay::ItsOwnWayOutAndBack, "ItsOwnWayOutAndBack"},
                      {EWay::TheSameScreenEnteredAgain, "TheSameScreenEnteredAgain"}};

// Where a map offers the screen itself; null for a screen no map leads to.
const TScreenPlace* MapPlaceOf(int32_t screen)
{
    const TScreenRow* row = FindScreenRow(screen);
    return row && row->place.map != TScreenMap::None ? &row->place : nullptr;
}

bool Shows(TWindow* map, const std::string& name)
{
    TWindow* window = map ? map->FindChild(name.c_str()) : nullptr;
    return window && (window->GetFlags() & kWindowVisible);
}

// A place of the map the screen is on, other than the screen's own, shown
// and still holding work (no seal of a place done on it); 0 for none.
int32_t AwayFrom(TWindow* map, const TScreenPlace& place)
{
    for (const TScreenRow& row : ScreenRows())
        if (row.place.map == place.map && row.place.window && !row.place.openedBy &&
            std::string(row.place.window) != place.window && Shows(map, row.place.window) &&
            !Shows(map, std::string(row.place.window) + "_done"))
            return row.id;
    return 0;
}

// Whether a map leads back to the screen: its own place, or the place it is
// entered from.
bool MapLeadsBack(const TBoardCase& row) { return MapPlaceOf(row.screen) || row.home != 0; }

// The first shown window under the window whose name begins with "Close":
// a screen's own way out.
TWindow* FindWayOut(TWindow& window)
{
    for (TWindow* child : window.GetChildren()) {
        if (!(child->GetFlags() & kWindowVisible))
            continue;
        if (std::string(child->GetName().CStr()).rfind("Close", 0) == 0)
            return child;
        if (TWindow* found = FindWayOut(*child))
            return found;
    }
    return nullptr;
}

class PuzzleBoardLeft : public PuzzleBoards, public ::testing::WithParamInterface<std::tuple<TBoardCase, TWay>> {
protected:
    // The travel map, or the chapter map, opened from the HUD.
    void OpenTheMap()
    {
        ClickMenuButton("OpenMap");
        ASSERT_TRUE(Until("the map", [this] {
            return ShownWindow("Mapholder") != nullptr || ShownWindowOfKind(CGameMaps::ClassId()) != nullptr;
        }));
    }

    // By the map to the screen, or to the place it is entered from and in;
    // a place of the chapter map by the travel map's way to it.
    void TravelBackTo(const TBoardCase& row)
    {
        const int32_t to = MapPlaceOf(row.screen) ? row.screen : row.home;
        OpenTheMap();
        ASSERT_FALSE(HasFatalFailure());
        if (MapPlaceOf(to)->map == TScreenMap::Chapter && !ShownWindowOfKind(CGameMaps::ClassId())) {
            ASSERT_TRUE(ClickWindow("ChapterMap"));
            AwaitScreenChange();
            ASSERT_FALSE(HasFatalFailure());
        }
        // The home whose search is done may lead straight on to the screen.
        Travel(to, row.screen);
        ASSERT_FALSE(HasFatalFailure());
        ComeInFromHome(row);
    }

    // From the place the screen is entered from, through its way in (a
    // place, or the words it answers with, which lead on as they close), its
    // search played to its end, or its words, which lead in as they close.
    void ComeInFromHome(const TBoardCase& row)
    {
        if (Screen() != row.screen && row.wayIn) {
            CGameScenario* scene = Scenario();
            const std::optional<TPoint> place = scene ? TSceneSolver(*scene).PlacePoint(row.wayIn) : std::nullopt;
            ASSERT_TRUE(place.has_value()) << "no place " << row.wayIn << " on screen " << Screen();
            ClickAt(*place);
        } else if (Screen() != row.screen && row.searchLeadsIn)
            PlayHunt();
        ASSERT_FALSE(HasFatalFailure());
        AwaitScreen(row.screen);
    }

    // Whether the HUD offers the map: its button shown, not its greyed twin.
    bool MapOffered()
    {
        return ShownWindow("OpenMap") != nullptr && ShownWindow("OpenMapDisabled") == nullptr &&
               CGameMain::GetInstance()->IsMapAvailable();
    }

    // The screen's window made anew while it stands, by the action run over
    // it; the old window is deleted only between events, after the new one
    // opened.
    template <class TAction> void MakeTheScreenAnew(const TBoardCase& row, const TAction& action)
    {
        const TWindow* standing = ShownWindowOfKind(CSceneWindow::ClassId());
        action();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Until("the screen made anew", [this, standing] {
            const TWindow* shown = ShownWindowOfKind(CSceneWindow::ClassId());
            return shown && shown != standing && !ShownWindow("Mapholder");
        }));
        AwaitScreen(row.screen);
    }

    // The screen's own place on the map opened over it, clicked.
    void ClickItsPlaceOnTheMap(const TScreenPlace& place)
    {
        if (!ShownWindow("Mapholder"))
            OpenTheMap();
        ASSERT_FALSE(HasFatalFailure());
        TWindow* map = ShownWindow("Mapholder");
        TWindow* window = map ? map->FindChild(place.window) : nullptr;
        ASSERT_NE(window, nullptr) << "the map shows no place " << place.window;
        const TPoint point = CentreOf(window->GetScreenRect());
        MoveMouse(point.x, point.y);
        Click(point.x, point.y);
    }

    // The screen left the way and come back to.
    void LeaveAndComeBack(const TBoardCase& row, EWay way)
    {
        switch (way) {
        case EWay::TheMapAndBack:
            // A screen the map offers: to another place still open and back,
            // then back again by its place clicked on the map opened over it.
            if (const TScreenPlace* place = MapPlaceOf(row.screen)) {
                OpenTheMap();
                ASSERT_FALSE(HasFatalFailure());
                if (const int32_t away = AwayFrom(ShownWindow("Mapholder"), *place)) {
                    Travel(away);
                    ASSERT_FALSE(HasFatalFailure());
                    TravelBackTo(row);
                    ASSERT_FALSE(HasFatalFailure());
                }
                MakeTheScreenAnew(row, [this, place] { ClickItsPlaceOnTheMap(*place); });
                return;
            }
            TravelBackTo(row);
            return;
        case EWay::TheMenuAndResume:
            ClickMenuButton("MainMenu");
            ASSERT_TRUE(Until("the main menu", [this] { return ShownWindow("Resume") != nullptr; }));
            ClickMenuButton("Resume");
            AwaitScreen(row.screen);
            return;
        case EWay::ACloseAndResume:
            CloseAndResume(row.screen);
            return;
        case EWay::ItsOwnWayOutAndBack: {
            TWindow* wayOut = ScreenModal() ? FindWayOut(*ScreenModal()) : nullptr;
            ASSERT_NE(wayOut, nullptr);
            ASSERT_TRUE(ClickWindow(wayOut->GetName().CStr()));
            ASSERT_TRUE(Until("the way out", [this, &row] {
                return CGameMain::GetInstance()->GetActualScreen() != row.screen && ScreenModal();
            }));
            FollowScreenChange();
            ComeInFromHome(row);
            return;
        }
        case EWay::TheSameScreenEnteredAgain:
            // As a screen's buttons and words lead to a screen.
            MakeTheScreenAnew(row, [this, &row] {
                Manager().DoLuaString(ScreenModal(), TString::Format("GoToScreen(%d)", row.screen));
            });
            return;
        }
    }
};

TEST_P(PuzzleBoardLeft, TheBoardComesBackAsItWasLeft)
{
    const auto& [row, way] = GetParam();
    if (way.way == EWay::TheMapAndBack && !MapLeadsBack(row))
        GTEST_SKIP() << "no map leads back to the screen (each way checks it offers none)";
    row.reach(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(CGameMain::GetInstance()->GetActualScreen(), row.screen);
    Passes(2);
    CloseDialogs();
    EXPECT_EQ(MapOffered(), MapLeadsBack(row)) << "the HUD's map against the case's way back";
    const std::string dealt = row.board(*this);
    ASSERT_TRUE(row.move(*this)) << "no move could be made";
    ASSERT_FALSE(HasFatalFailure());
    const std::string left = row.board(*this);
    ASSERT_NE(left, dealt) << "the move changed nothing";
    const bool wayOut = ScreenModal() && FindWayOut(*ScreenModal());
    EXPECT_TRUE(!wayOut || row.home != 0) << "a way out of the screen's own, and no way back in";
    if (way.way == EWay::ItsOwnWayOutAndBack && !wayOut)
        GTEST_SKIP() << "the screen shows no way out of its own";
    const TFrames before = FramesAtRest();
    // Whether the HUD offers the map follows the way the screen was entered
    // (the chapter map takes it away, a resume gives it), not the board.
    const TWindow* mapButton = ShownWindow("OpenMap");
    const std::optional<TRect> hudMap = mapButton ? std::optional(mapButton->GetScreenRect()) : std::nullopt;
    // A skip whose wait runs, or lit.
    const int32_t charging = SkipCharge(*this);
    Passes(2);
    const int32_t charge = SkipCharge(*this);
    const bool skipCharging = charge > charging || ShownWindow(row.skip);

    LeaveAndComeBack(row, way.way);
    ASSERT_FALSE(HasFatalFailure());
    Passes(10);
    EXPECT_EQ(row.board(*this), left);
    if (skipCharging) {
        EXPECT_GE(SkipCharge(*this), charge) << "the skip's wait started over";
    }
    TFrames after = FramesAtRest();
    if (hudMap)
        after.leftOut.push_back(*hudMap);
    EXPECT_TRUE(DrawnAlike(before, after, std::string(row.name) + "_" + way.name)) << "the board as drawn";
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzle, PuzzleBoardLeft,
                         ::testing::Combine(::testing::ValuesIn(kBoardCases), ::testing::ValuesIn(kWays)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The pixels of the window's rectangle on the screen.
std::vector<uint32_t> PictureOf(const TArgbImage& frame, const TRect& rect)
{
    std::vector<uint32_t> pixels;
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, frame.height); ++y)
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, frame.width); ++x)
            pixels.push_back(frame.At(x, y));
    return pixels;
}

class SkipChargeAtTheClose : public PuzzleBoards, public ::testing::WithParamInterface<TBoardCase> {};

// Whether the skips' charges kept (their key's text) hold one for the
// screen.
bool KeepsACharge(const std::string& charges, int32_t screen)
{
    return (";" + charges).find(";" + std::to_string(screen) + ",") != std::string::npos;
}

// A wait a second run comes back as far run (what the few ticks since the
// resume add aside), not started over; a skip lit comes back lit, at once
// and drawn as it was. Its task done then (the puzzle solved by its player,
// or the skip pressed where no player is), the skip keeps no charge, nor
// does the game saved at the close.
TEST_P(SkipChargeAtTheClose, AWaitPartRunAndASkipLitAreKeptAcrossAClose)
{
    constexpr int32_t kPartRun = 60;
    constexpr int32_t kTicksOfAResume = 30;
    const TBoardCase& row = GetParam();
    ReachTheBoard(row);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StartTheSkipsWait(row)) << "the skip's wait could not be started";
    ASSERT_TRUE(Until("the wait part run", [this] { return SkipCharge(*this) >= kPartRun; }));
    ASSERT_EQ(ShownWindow(row.skip), nullptr) << "lit already";
    const int32_t partRun = SkipCharge(*this);
    const TArgbImage waiting = Screenshot(std::string(row.name) + "_part_run");

    CloseAndResume(row.screen);
    ASSERT_FALSE(HasFatalFailure());
    const int32_t resumed = SkipCharge(*this);
    Screenshot(std::string(row.name) + "_part_run_resumed");
    EXPECT_GE(resumed, partRun);
    EXPECT_LE(resumed, partRun + kTicksOfAResume);
    EXPECT_EQ(ShownWindow(row.skip), nullptr) << "lit after the resume before its wait has run";

    ASSERT_TRUE(Until("the skip lit", [this, &row] { return ShownWindow(row.skip) != nullptr; }));
    // The pointer away from the button, and its flash over.
    MoveMouse(600, 700);
    Passes(120);
    const TRect button = ShownWindow(row.skip)->GetScreenRect();
    const std::vector<uint32_t> lit = PictureOf(Screenshot(std::string(row.name) + "_lit"), button);
    EXPECT_NE(lit, PictureOf(waiting, button)) << "the skip lit looks as it did while its wait ran";

    CloseAndResume(row.screen);
    ASSERT_FALSE(HasFatalFailure());
    MoveMouse(600, 700);
    Passes(2);
    ASSERT_NE(ShownWindow(row.skip), nullptr) << "lit before the close, not after it";
    EXPECT_EQ(PictureOf(Screenshot(std::string(row.name) + "_lit_resumed"), button), lit);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());

    ASSERT_TRUE(KeepsACharge(GameState(ProgressKey::Skip_charges), row.screen));
    if (const TScreenPuzzle* puzzle = FindScreenPuzzle(row.screen)) {
        const std::unique_ptr<IPuzzlePlayer> player = puzzle->makePlayer();
        ASSERT_TRUE(SolvePuzzle(*player));
    } else {
        ASSERT_TRUE(ClickWindow(row.skip));
    }
    Passes(30);
    EXPECT_FALSE(KeepsACharge(GameState(ProgressKey::Skip_charges), row.screen)) << "its task done";
    ASSERT_TRUE(CloseRun());
    EXPECT_FALSE(KeepsACharge(SavedKey(SavedGameOnDisk(), ProgressKey::Skip_charges), row.screen))
        << "in the game saved";
}

INSTANTIATE_TEST_SUITE_P(EveryScreenWithASkip, SkipChargeAtTheClose, ::testing::ValuesIn(kBoardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The move that solves the puzzle, made by the player of its screen; the
// statue's arm and the launch, which have none, by their last things used.
bool Finish(PuzzleBoards& d, int32_t screen)
{
    if (const TScreenPuzzle* puzzle = FindScreenPuzzle(screen))
        return puzzle->makePlayer()->Solve(d);
    if (screen == ScreenId(EScreen::FerrandArm)) {
        if (Carries("tapadokorong"))
            d.UseItemOn("tapadokorong", "tapadokorong");
        d.UseItemOn("uvegvago", "pane");
        return d.GameState(ProgressKey::FerrandArmGlassOpened) == "1";
    }
    if (screen == ScreenId(EScreen::VillageLandingStage)) {
        for (const char* part : {"ship_body", "ship_bone", "ship_chairs", "ship_engine"})
            if (Carries(part))
                d.UseItemOn(part, part);
        return d.GameState(ProgressKey::VillageLandingStagePushBackFinished) == "1";
    }
    ADD_FAILURE() << "no way to finish screen " << screen;
    return false;
}

class SkipAtTheWinningMove : public PuzzleBoards, public ::testing::WithParamInterface<TBoardCase> {};

// The skip lit, the puzzle played to its end: the click that solves it
// greys the skip and takes its charge at once, however long the end then
// plays out (dials fading, a door sliding open, pieces gliding home).
TEST_P(SkipAtTheWinningMove, TheMoveThatSolvesThePuzzleTakesTheSkip)
{
    const TBoardCase& row = GetParam();
    ReachTheBoard(row);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StartTheSkipsWait(row)) << "the skip's wait could not be started";
    ASSERT_TRUE(Until(
        "the skip lit", [this, &row] { return ShownWindow(row.skip) != nullptr; }, 30000));
    // After each click on the screen: whether the skip is still lit, and its
    // charge.
    std::vector<std::pair<bool, int32_t>> afterClicks;
    mAfterClick = [&] {
        const bool onScreen = CGameMain::GetInstance()->GetActualScreen() == row.screen;
        afterClicks.emplace_back(onScreen && ShownWindow(row.skip) != nullptr, onScreen ? SkipCharge(*this) : 0);
    };
    const bool finished = Finish(*this, row.screen);
    mAfterClick = nullptr;
    ASSERT_TRUE(finished);
    ASSERT_FALSE(afterClicks.empty());
    EXPECT_FALSE(afterClicks.back().first) << "the skip still lit after the click that solved the puzzle";
    EXPECT_EQ(afterClicks.back().second, 0) << "its charge after the click that solved the puzzle";
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(EveryScreenWithASkip, SkipAtTheWinningMove, ::testing::ValuesIn(kBoardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The right moves a player makes one at a time, where the case's own move
// is not one: each brings the board a step nearer its end, and none is left
// once the puzzle is solved.
bool LayTheNextScrap(PuzzleBoards& d)
{
    const auto* letter = d.Shown<CProfPuzzleWindow>();
    for (int32_t scrap = 0; letter && scrap < TTornLetterBoard::kScraps; ++scrap) {
        if (letter->Board().Scrap(scrap).placed)
            continue;
        const TRect window = letter->GetScreenRect();
        for (const TPoint& at : {letter->Board().Scrap(scrap).trayCentre, letter->Board().Scrap(scrap).placeCentre})
            d.ClickAt(TPoint(window.left + at.x, window.top + at.y));
        return true;
    }
    return false;
}

bool TurnADialToItsNumber(PuzzleBoards& d)
{
    const auto* safe = d.Shown<CProfSafeWindow>();
    for (int32_t dial = 0; safe && dial < SafeDials::kDialCount; ++dial)
        if (const int32_t clicks = safe->Dials().ClicksToCombination(dial); clicks > 0)
            return TProfSafePlayer::TurnDial(d, dial, clicks);
    return false;
}

bool TurnAWheelToItsDigit(PuzzleBoards& d)
{
    const auto* bag = d.Shown<CProfBagWindow>();
    for (int32_t wheel = 0; bag && wheel < BagWheels::kWheels; ++wheel) {
        const int32_t clicks = BagWheels::ClicksToDigit(wheel, bag->Wheels().Values()[size_t(wheel)]);
        for (int32_t click = 0; click < clicks; ++click)
            d.ClickAt(PuzzleBoards::CentreOf(BagWheels::Area(wheel)));
        if (clicks > 0)
            return true;
    }
    return false;
}

bool LayAnObjectOnItsPan(PuzzleBoards& d)
{
    const auto* scale = d.Shown<CMuseumScaleWindow>();
    CGameScenario* scene = scale ? d.Scenario() : nullptr;
    if (!scene)
        return false;
    TMuseumScalePlayer::TWeights weights{};
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
        const size_t entry = size_t(ScaleModel::SpriteIndex(kind));
        weights[size_t(kind)] = entry < scene->mSpecialSprites.size() ? scene->mSpecialSprites[entry]->value : 0;
    }
    const auto split = TMuseumScalePlayer::BalancedSplit(weights);
    for (int32_t kind = 0; split && kind < ScaleModel::kKinds; ++kind) {
        const ScaleModel::TPlaced* placed = scale->Scale().Placed(kind);
        if (!placed || placed->side != (*split)[size_t(kind)])
            return TMuseumScalePlayer::Lay(d, kind, (*split)[size_t(kind)]);
    }
    return false;
}

bool MakeTheShortestWiringsFirstClick(PuzzleBoards& d)
{
    const auto* engine = d.Shown<CBoatEngine>();
    if (!engine || !engine->Board())
        return false;
    std::vector<int32_t> ids;
    for (const CBoatConnector& connector : engine->Connectors())
        ids.push_back(connector.id);
    const auto clicks = TBoatEnginePlayer::ShortestClicks(*engine->Board(), engine->Board()->Board(), ids);
    if (!clicks || clicks->empty())
        return false;
    for (const CBoatConnector& connector : engine->Connectors())
        if (connector.id == clicks->front())
            d.ClickAt(PuzzleBoards::CentreOf(connector.hit));
    return true;
}

bool LayAScrapOrFindTheDifferences(PuzzleBoards& d)
{
    const auto* game = d.Shown<CIxtlacoyaMiniGame>();
    if (!game)
        return false;
    for (const IxtlacoyaLists::TEntry& scrap : game->Lists().List(IxtlacoyaLists::EList::Carry))
        if (game->Lists().GetSelectState(scrap.name) == IxtlacoyaLists::EPlacement::Waiting)
            return TIxtlacoyaPlayer::LayScraps(d, 1);
    TIxtlacoyaPlayer player;
    return player.Solve(d);
}

bool UseTheNextTool(PuzzleBoards& d)
{
    if (Carries("tapadokorong"))
        d.UseItemOn("tapadokorong", "tapadokorong");
    else if (Carries("uvegvago"))
        d.UseItemOn("uvegvago", "pane");
    else
        return false;
    return true;
}

bool SetTheNextPart(PuzzleBoards& d)
{
    for (const char* part : {"ship_body", "ship_bone", "ship_chairs", "ship_engine"})
        if (Carries(part)) {
            d.UseItemOn(part, part);
            return true;
        }
    return false;
}

// The next right move on the case's screen.
bool (*RightMoveOf(const TBoardCase& row))(PuzzleBoards&)
{
    switch (row.screen) {
    case ScreenId(EScreen::ProfSafe):
        return TurnADialToItsNumber;
    case ScreenId(EScreen::ProfPuzzle):
        return LayTheNextScrap;
    case ScreenId(EScreen::FerrandArm):
        return UseTheNextTool;
    case ScreenId(EScreen::MuseumScale):
        return LayAnObjectOnItsPan;
    case ScreenId(EScreen::ProfBag):
        return TurnAWheelToItsDigit;
    case ScreenId(EScreen::IxtlacoyaMiniGame):
        return LayAScrapOrFindTheDifferences;
    case ScreenId(EScreen::BoatEngine):
        return MakeTheShortestWiringsFirstClick;
    case ScreenId(EScreen::VillageLandingStage):
        return SetTheNextPart;
    default:
        return row.move;
    }
}

// Whether the case's puzzle is solved: its player's key, or the glass's and
// the launch's.
const char* SolvedKeyOf(int32_t screen)
{
    const TScreenPuzzle* puzzle = FindScreenPuzzle(screen);
    return puzzle                                    ? puzzle->solvedKey
           : screen == ScreenId(EScreen::FerrandArm) ? ProgressKey::FerrandArmGlassOpened
                                                     : ProgressKey::VillageLandingStagePushBackFinished;
}

bool Solved(PuzzleBoards& d, int32_t screen) { return d.GameState(SolvedKeyOf(screen)) == "1"; }

class BoardResumedOnTheWay : public PuzzleBoards, public ::testing::WithParamInterface<TBoardCase> {};

// A board the game was closed over and resumed at, after each right move a
// player makes, holds what was left and takes the next right move, up to
// the move that solves it, whose end then plays out to the puzzle solved.
TEST_P(BoardResumedOnTheWay, TakesEachRightMoveAfterAResume)
{
    constexpr int kMostMoves = 40;
    const TBoardCase& row = GetParam();
    ReachTheBoard(row);
    ASSERT_FALSE(HasFatalFailure());
    const auto rightMove = RightMoveOf(row);
    // The move that solves the puzzle retires its skip at once.
    const auto taskDone = [this, &row] {
        const auto* puzzle = Shown<CPuzzleSceneWindow>();
        return Solved(*this, row.screen) || (puzzle && puzzle->IsSkipRetired());
    };
    int moves = 0;
    for (; moves < kMostMoves && !taskDone(); ++moves) {
        const std::string left = row.board(*this);
        CloseAndResume(row.screen);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(row.board(*this), left) << "resumed after " << moves << " moves";
        ASSERT_TRUE(rightMove(*this)) << "no right move left after " << moves << " moves";
        ASSERT_FALSE(HasFatalFailure());
        if (!taskDone()) {
            ASSERT_NE(row.board(*this), left) << "move " << moves + 1 << ", made after a resume, was not taken";
        }
    }
    EXPECT_TRUE(Until("the puzzle solved", [this, &row] { return Solved(*this, row.screen); }))
        << "after " << moves << " moves";
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzle, BoardResumedOnTheWay, ::testing::ValuesIn(kBoardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The frames after the click a close comes at: every one up to the last
// with TW_EXPLORE=full, else the click's own, the next, the middle and the
// last.
std::vector<int> CloseFrames(int last)
{
    std::vector<int> frames;
    const char* explore = std::getenv("TW_EXPLORE");
    if (explore && std::strcmp(explore, "full") == 0) {
        for (int frame = 0; frame <= std::max(last, 0); ++frame)
            frames.push_back(frame);
        return frames;
    }
    for (const int frame : {0, 1, last / 2, last})
        if (frame >= 0 && frame <= std::max(last, 0) && (frames.empty() || frame > frames.back()))
            frames.push_back(frame);
    return frames;
}

void CopyFolder(const std::string& from, const std::string& to)
{
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

// The game closed at a frame of the move that solves the puzzle, from the
// click on until its end shows (its solved key set, its words or the next
// screen): the move is kept, and the skip's charge as the move leaves it:
// none, as the task is done. The game kept just before the move, its skip
// lit where its wait runs then, is played again up to the click, which the
// close follows; resumed, the puzzle comes to its end with no move made,
// the skip never lit. Resumed at the screen, the board is drawn as the
// winning move left it, won or not in the game saved.
class WinningMoveAtTheClose : public PuzzleBoards, public ::testing::WithParamInterface<TBoardCase> {
protected:
    // Thrown by a click where play stops: before it, or once the close
    // after it is done.
    struct TStopped {};

    static constexpr int kMostMoves = 40;
    // The frames an end may take to play out.
    static constexpr int kLongestEnd = 1500;

    // Every click of the moves, counted from a resume: the one that stops
    // play before it, the one the close comes after (with its frames) and,
    // when measured, the first after which the task is done, whose end's
    // frames are counted before play stops.
    void Click(int x, int y) override
    {
        ++mClicks;
        if (mClicks == mStopBefore)
            throw TStopped{};
        if (mMeasuring) {
            mBoardsAtTheClicks.push_back(GetParam().board(*this));
        } else if (mClicks == mCloseAfter && mClicks <= int(mBoardsAtTheClicks.size())) {
            EXPECT_EQ(GetParam().board(*this), mBoardsAtTheClicks[size_t(mClicks - 1)])
                << "the replay met click " << mClicks << " on another board";
        }
        Press(x, y);
        Release(x, y, 0);
        if (mClicks == mCloseAfter) {
            if (mFrames > 0)
                Passes(mFrames);
            mClosed = CloseRun();
            throw TStopped{};
        }
        // The three frames a click's release is given, one at a time when
        // measured.
        for (int frame = 1; frame <= 3; ++frame) {
            Passes(1);
            if (!mMeasuring || !TaskDone())
                continue;
            mWinningClick = mClicks;
            mBoardsWon = {GetParam().board(*this)};
            for (mEndFrames = frame; mEndFrames < kLongestEnd && !EndShown(); ++mEndFrames)
                Passes(1);
            // The board as its end left it, where the end shows over it.
            if (CGameMain::GetInstance()->GetActualScreen() == GetParam().screen)
                mBoardsWon.insert(GetParam().board(*this));
            throw TStopped{};
        }
    }

    bool TaskDone()
    {
        const auto* puzzle = Shown<CPuzzleSceneWindow>();
        return Solved(*this, GetParam().screen) || (puzzle && puzzle->IsSkipRetired());
    }

    bool EndShown()
    {
        return Solved(*this, GetParam().screen) || Dialog() != nullptr ||
               CGameMain::GetInstance()->GetActualScreen() != GetParam().screen;
    }

    // The game of the folder resumed at the case's screen, the clicks
    // counted from there.
    void ResumeKept(const std::string& folder)
    {
        if (Running()) {
            ASSERT_TRUE(CloseRun());
        }
        CopyFolder(folder, UserFolder());
        StartRun();
        ReachMainMenu();
        ClickMenuButton("Resume");
        AwaitScreen(GetParam().screen);
        mClicks = 0;
    }

    // The right moves until the task is done or play stops.
    void MoveUntilDone()
    {
        const auto rightMove = RightMoveOf(GetParam());
        try {
            for (int moves = 0; moves < kMostMoves && !TaskDone(); ++moves)
                if (!rightMove(*this))
                    ADD_FAILURE() << "no right move left after " << moves << " moves";
        } catch (const TStopped&) {
        }
    }

    // The game closed, its player folder kept under the name.
    std::string Keep(const std::string& name)
    {
        EXPECT_TRUE(CloseRun());
        const std::string folder = outputFolder + "/" + name;
        CopyFolder(UserFolder(), folder);
        return folder;
    }

    int mClicks = 0;
    int mStopBefore = -1;
    int mCloseAfter = -1;
    int mFrames = 0;
    bool mClosed = false;
    bool mMeasuring = false;
    // The board before each click, as measured.
    std::vector<std::string> mBoardsAtTheClicks;
    int mWinningClick = -1;
    int mEndFrames = 0;
    // The board the winning move left, as measured: as it took the move,
    // and as the move's end left it.
    std::set<std::string> mBoardsWon;
};

TEST_P(WinningMoveAtTheClose, KeepsTheMoveAndNoSkipChargeAtEveryFrameOfItsEnd)
{
    const TBoardCase& row = GetParam();
    ReachTheBoard(row);
    ASSERT_FALSE(HasFatalFailure());
    if (row.armSkip) {
        ASSERT_TRUE(row.armSkip(*this));
    }
    const std::string atTheBoard = Keep("at_the_board");

    // The moves played once from the board kept, the clicks counted: the
    // winning move's first click.
    ResumeKept(atTheBoard);
    ASSERT_FALSE(HasFatalFailure());
    int firstOfTheLast = 0;
    {
        const auto rightMove = RightMoveOf(row);
        for (int moves = 0; moves < kMostMoves && !TaskDone(); ++moves) {
            firstOfTheLast = mClicks + 1;
            ASSERT_TRUE(rightMove(*this)) << "no right move left after " << moves << " moves";
        }
        ASSERT_TRUE(TaskDone());
    }

    // Played again up to that click, the skip lit, and kept.
    std::string beforeTheWin = atTheBoard;
    if (firstOfTheLast > 1) {
        ResumeKept(atTheBoard);
        ASSERT_FALSE(HasFatalFailure());
        mStopBefore = firstOfTheLast;
        MoveUntilDone();
        mStopBefore = -1;
        ASSERT_FALSE(TaskDone()) << "the replay solved the puzzle before its last move";
        // The skip's wait run to its end, where it runs at this point of
        // the puzzle.
        const int32_t charge = SkipCharge(*this);
        Passes(10);
        if (SkipCharge(*this) > charge) {
            ASSERT_TRUE(Until("the skip lit", [this, &row] { return ShownWindow(row.skip) != nullptr; }));
        }
        beforeTheWin = Keep("before_the_win");
    }

    // The winning move from there: its winning click, and the frames until
    // its end shows.
    ResumeKept(beforeTheWin);
    ASSERT_FALSE(HasFatalFailure());
    mMeasuring = true;
    mEndFrames = kLongestEnd;
    MoveUntilDone();
    mMeasuring = false;
    ASSERT_GT(mWinningClick, 0) << "no click solved the puzzle";
    ASSERT_LT(mEndFrames, kLongestEnd) << "the end never played out";

    // The last frame is the one before the end shows.
    for (const int frame : CloseFrames(mEndFrames - 1)) {
        SCOPED_TRACE("closed " + std::to_string(frame) + " frames after the winning click; its end shows at " +
                     std::to_string(mEndFrames));
        ResumeKept(beforeTheWin);
        ASSERT_FALSE(HasFatalFailure());
        mCloseAfter = mWinningClick;
        mFrames = frame;
        mClosed = false;
        MoveUntilDone();
        mCloseAfter = -1;
        ASSERT_TRUE(mClosed) << "the replay never met the winning click";
        const SavedGame saved = SavedGameOnDisk();
        EXPECT_FALSE(KeepsACharge(SavedKey(saved, ProgressKey::Skip_charges), row.screen))
            << "the skip's charge kept by the close";

        // Won in the game saved (a key that the next screen clears as it
        // loads, as the museum plan's, is read there), or won on the resume
        // without a move; resumed at the screen, the board is the one the
        // move left.
        const bool wonWhenSaved = SavedKey(saved, SolvedKeyOf(row.screen)) == "1";
        StartRun();
        ReachMainMenu();
        ClickMenuButton("Resume");
        ASSERT_TRUE(Until("the resumed screen", [this] { return ScreenModal() != nullptr; }));
        // As the move took it, or as its end left it, once what the resume
        // plays again (an answer's circle drawn in) is over.
        bool lit = false;
        if (CGameMain::GetInstance()->GetActualScreen() == row.screen) {
            EXPECT_TRUE(Until(
                "the board the winning move left",
                [&] {
                    lit = lit || ShownWindow(row.skip);
                    return mBoardsWon.count(row.board(*this)) == 1;
                },
                3000))
                << "the board resumed: " << row.board(*this) << "; the winning move left: " << *mBoardsWon.begin();
        }
        if (wonWhenSaved) {
            EXPECT_FALSE(lit) << "the skip lit after the resume";
            ASSERT_TRUE(CloseRun());
            continue;
        }
        EXPECT_TRUE(Until("the puzzle's end played out after the resume",
                          [&] {
                              lit = lit || (CGameMain::GetInstance()->GetActualScreen() == row.screen &&
                                            ShownWindow(row.skip));
                              CloseDialogs();
                              return Solved(*this, row.screen);
                          }))
            << "the winning move lost; the board resumed: " << row.board(*this);
        EXPECT_FALSE(lit) << "the skip lit after the resume";
        EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
        ASSERT_TRUE(CloseRun());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzle, WinningMoveAtTheClose, ::testing::ValuesIn(kBoardCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ScreensOfTheCases : public SkipScreenFixture {};

// Every puzzle screen keeps a board, every screen with a skip its charge.
TEST_F(ScreensOfTheCases, EveryPuzzleScreenAndEveryScreenWithASkipHasACase)
{
    std::set<int32_t> cased;
    for (const TBoardCase& row : kBoardCases)
        cased.insert(row.screen);
    const std::set<int32_t> puzzles = ResumedPictures::PuzzleScreens();
    const std::set<int32_t> skips = ScreensWithASkip();
    for (const int32_t screen : puzzles)
        EXPECT_EQ(cased.count(screen), 1u) << "puzzle screen " << screen << " has no case";
    for (const int32_t screen : skips)
        EXPECT_EQ(cased.count(screen), 1u) << "screen " << screen << " has a skip and no case";
    for (const int32_t screen : cased)
        EXPECT_TRUE(puzzles.count(screen) || skips.count(screen)) << "screen " << screen << " is no puzzle";
}

}  // namespace
