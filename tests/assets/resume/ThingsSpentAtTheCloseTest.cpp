// A thing that leaves the inventory (or the mini-game bar) because it was
// used and what it did are never parted by a close, and a thing that leaves
// the inventory is never gone without a word. Every use of a thing the
// game makes, from the code's every spend: the use, then the window's close
// box at a frame from the use until its effect has ended (under `make test`
// a few frames, the first one with the close in the same pass as the click;
// with TW_EXPLORE=full every frame), then "Resume": the saved game holds
// exactly one of the thing and its effect, never both and never neither,
// and the way on is open, played to where the use led.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/ModalWindow.h"
#include "core/windows/widgets/Text.h"
#include "game/menus/SplashWindow.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/house/ProfBagWindow.h"
#include "game/scenes/house/ProfSafeWindow.h"
#include "game/scenes/museum/FerrandArm.h"
#include "game/scenes/museum/ScaleModel.h"
#include "game/scenes/village/CardPuzzle.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/CardPuzzlePlayer.h"
#include "tests/assets/solver/MainDoorPlayer.h"
#include "tests/assets/solver/MuseumScalePlayer.h"
#include "tests/assets/solver/ProfBagPlayer.h"
#include "tests/assets/solver/ProfSafePlayer.h"
#include "tests/assets/solver/RestorerPlayer.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/ClaimedTextsFixture.h"
#include "tests/assets/support/PlayedClaimState.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

// How long an effect may play before it counts as never ending.
constexpr int kLongestEffect = 1500;

class ThingsSpent;

// One use of a thing: the game it starts from (resumed at its screen), the
// play up to the use's last click (the thing in hand, or the puzzle a click
// from its end), whose point it returns; the things it spends; when its
// effect has ended in play; whether a saved game keeps the effect; and the
// way on from the resumed game to where the use led, the thing used again
// when it is still carried.
struct TUse {
    std::string name;
    TPreparedGame game;
    std::function<std::optional<TPoint>(ThingsSpent&)> aim;
    std::vector<std::string> things;
    std::function<bool(ThingsSpent&)> ended;
    std::function<bool(ThingsSpent&, const SavedGame&)> kept;
    std::function<void(ThingsSpent&)> wayOn;
};

void PrintTo(const TUse& use, std::ostream* out) { *out << use.name; }

std::vector<SavedItem> operator+(std::vector<SavedItem> items, const std::vector<SavedItem>& more)
{
    items.insert(items.end(), more.begin(), more.end());
    return items;
}

bool SavedCarries(const SavedGame& saved, const std::string& thing)
{
    const auto named = [&thing](const SavedItem& item) { return item.name == TString(thing.c_str()); };
    return std::any_of(saved.inventory.begin(), saved.inventory.end(), named) ||
           std::any_of(saved.miniInventory.begin(), saved.miniInventory.end(), named);
}

// The saved game keeps the key at the value.
std::function<bool(ThingsSpent&, const SavedGame&)> Keeps(const char* key, const char* value = "1")
{
    return
        [key, value](ThingsSpent&, const SavedGame& saved) { return WalkthroughDriver::SavedKey(saved, key) == value; };
}

class ThingsSpent : public WalkthroughDriver {
public:
    using WalkthroughDriver::AimItemAt;
    using WalkthroughDriver::AwaitScreenChange;
    using WalkthroughDriver::CentreOf;
    using WalkthroughDriver::CloseDialogs;
    using WalkthroughDriver::CloseTopDialog;
    using WalkthroughDriver::Dialog;
    using WalkthroughDriver::EnterPlace;
    using WalkthroughDriver::GameState;
    using WalkthroughDriver::PlayHunt;
    using WalkthroughDriver::Screen;
    using WalkthroughDriver::Shown;
    using WalkthroughDriver::ShownWindow;
    using WalkthroughDriver::SolvePuzzle;
    using WalkthroughDriver::TakeInHand;
    using WalkthroughDriver::Travel;
    using WalkthroughDriver::UseItemOn;
    using WalkthroughDriver::WaitForDialog;

    // What a use aimed at, for its row to check in the save: the thing in
    // hand where the row names none, the card's suit and rank, the scale's
    // object.
    std::string aimedThing;
    int32_t aimedSuit = -1;
    int32_t aimedRank = -1;
    int32_t aimedKind = -1;

    bool Carries(const std::string& thing)
    {
        CGameMain* game = Running() ? CGameMain::GetInstance() : nullptr;
        return game && (game->FindInventoryItem(thing.c_str()) || game->FindMiniInventoryItem(thing.c_str()));
    }

    bool KeyIs(const char* key, const char* value) { return Running() && GameState(key) == value; }

    int32_t ActualScreen() { return Running() ? CGameMain::GetInstance()->GetActualScreen() : -1; }

    // The screen's scene followed to where it settles, its words read.
    void SettleOn()
    {
        ForgetScreen();
        FollowScreenChange();
    }

    // The hunt on screen played but for its last find, whose point it
    // returns.
    std::optional<TPoint> HuntButTheLast()
    {
        CGameScenario* scene = Scenario();
        if (!scene)
            return std::nullopt;
        PlayHunt(TSceneSolver(*scene).FindableCount() - 1);
        if (::testing::Test::HasFatalFailure())
            return std::nullopt;
        const std::optional<TSolverClick> last = TSceneSolver(*Scenario()).NextClick();
        return last ? std::optional<TPoint>(last->point) : std::nullopt;
    }

    // The game prepared, played to the use's last click and the click
    // pressed; its point.
    std::optional<TPoint> ReachTheUse(const TUse& use, bool again)
    {
        if (again)
            StartAgainFrom(use.game);
        else
            StartFrom(use.game);
        if (HasFatalFailure())
            return std::nullopt;
        const std::optional<TPoint> point = use.aim(*this);
        if (point && !HasFatalFailure())
            Press(point->x, point->y);
        return point;
    }

    // The things the use spends: its row's, or the one it took in hand.
    std::vector<std::string> ThingsOf(const TUse& use) const
    {
        return use.things.empty() ? std::vector<std::string>{aimedThing} : use.things;
    }

    // Frames from the use's click until its effect has ended in play.
    int FramesOfTheEffect(const TUse& use)
    {
        int frames = 0;
        while (frames < kLongestEffect && Running() && !use.ended(*this)) {
            Passes(1);
            ++frames;
        }
        return frames;
    }

    // After the window's close box: a new run and "Resume", at the screen
    // the save names.
    void ResumeTheSave(const SavedGame& saved)
    {
        StartRun();
        ReachMainMenu();
        ResumeAt(saved.screen);
    }

protected:
    void SetUp() override
    {
        WalkthroughDriver::SetUp();
        ResumeAtScreenChanges(false);
    }
};

// The frames a close comes at: every one with TW_EXPLORE=full, else the
// first two, the middle and the last.
std::vector<int> CloseFrames(int frames)
{
    const char* explore = std::getenv("TW_EXPLORE");
    std::vector<int> chosen;
    if (explore && std::strcmp(explore, "full") == 0) {
        for (int frame = 0; frame <= frames; ++frame)
            chosen.push_back(frame);
        return chosen;
    }
    chosen = {0, std::min(1, frames), frames / 2, frames};
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

bool AtOnce(ThingsSpent&) { return true; }

template <class T> const T* Shown(ThingsSpent& game)
{
    return static_cast<const T*>(game.ShownWindowOfKind(T::ClassId()));
}

// The back hall's door: the keys open it onto the reception, whose words
// lead to the museum's plan; once unlocked it leads through by a click.
void ThroughTheBackHallsDoor(ThingsSpent& game)
{
    const int read = game.Shown("sc10003_opened");
    game.SettleOn();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (game.Screen() != ScreenId(EScreen::MuseumMapPuzzle)) {
        if (game.Screen() != ScreenId(EScreen::MuseumBack))
            game.Travel(ScreenId(EScreen::MuseumBack));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (game.Carries("keyring")) {
            game.UseItemOn("keyring", "door");
        } else {
            const std::optional<TPoint> door = TSceneSolver(*game.Scenario()).PlacePoint("door");
            ASSERT_TRUE(door.has_value());
            game.ClickAt(*door);
        }
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (game.Screen() == ScreenId(EScreen::MuseumBack))
            game.AwaitScreenChange();
    }
    EXPECT_EQ(game.Screen(), ScreenId(EScreen::MuseumMapPuzzle));
    EXPECT_EQ(game.Shown("sc10003_opened"), read + 1);
    EXPECT_TRUE(game.KeyIs(ProgressKey::MuseumBackReceptionWordsDue, "0"));
}

// The statue's case in Mr Ferrand's room opened to the arm behind its glass.
void EnterTheArm(ThingsSpent& game)
{
    if (game.ActualScreen() != ScreenId(EScreen::FerrandArm)) {
        if (game.ActualScreen() != ScreenId(EScreen::FerrandShow))
            game.Travel(ScreenId(EScreen::FerrandShow));
        game.EnterPlace("showcase");
    }
    game.CloseDialogs();
}

bool TheGlassOpened(ThingsSpent& game)
{
    const CFerrandArm* arm = Shown<CFerrandArm>(game);
    return arm && arm->IsOpeningDone();
}

// The arm's glass opened with whatever tool is still carried, its words
// read, and its hunt open.
void OpenTheArmsGlass(ThingsSpent& game)
{
    EnterTheArm(game);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(game.ActualScreen(), ScreenId(EScreen::FerrandArm));
    if (game.Carries(CFerrandArm::kCupItem))
        game.UseItemOn(CFerrandArm::kCupItem, CFerrandArm::kCupItem);
    if (game.Carries(CFerrandArm::kCutterItem))
        game.UseItemOn(CFerrandArm::kCutterItem, "pane");
    ASSERT_TRUE(game.Until("the glass open and its words read", [&game] {
        game.CloseDialogs();
        return TheGlassOpened(game) && !game.Dialog();
    }));
    EXPECT_GE(game.Shown("sc20004_glass_opened"), 1);
    EXPECT_TRUE(game.KeyIs(ProgressKey::FerrandArmGlassOpened, "1"));
    EXPECT_TRUE(game.KeyIs(ProgressKey::GlassSuckerPut, "0"));
}

// The Ixtlacoya room's show cases, the photograph going with the last piece.
void FillTheShowCases(ThingsSpent& game)
{
    game.SettleOn();
    ASSERT_EQ(game.Screen(), ScreenId(EScreen::IxtlacoyaShow));
    for (const char* piece : {"feather_fan", "gold_mask"})
        if (game.Carries(piece))
            game.UseItemOn(piece, piece);
    EXPECT_TRUE(game.KeyIs(ProgressKey::IxtlacoyaPushBackFinished, "1"));
    EXPECT_TRUE(TSceneSolver(*game.Scenario()).OpenBoxNames().empty());
    EXPECT_FALSE(game.Carries("ixtlacoya:photo"));
}

// The dark room's two objects set back, the plate's story on to the print.
void SetTheObjectsBack(ThingsSpent& game)
{
    game.SettleOn();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (const char* object : {"ferrand_arm", "ixtlacoyabot"})
        if (game.Screen() == ScreenId(EScreen::DarkRoom) && game.Carries(object))
            game.UseItemOn(object, object);
    // A game closed before the story began goes on by the room's way to
    // the print.
    if (game.Screen() == ScreenId(EScreen::DarkRoom))
        game.EnterPlace("open");
    EXPECT_EQ(game.Screen(), ScreenId(EScreen::DarkRoomPuzzle));
    EXPECT_TRUE(game.KeyIs(ProgressKey::DRObjectsPutBack, "1"));
    EXPECT_FALSE(game.Carries("buildplan"));
}

// The dark room's hunt by lamplight to its end, and the shutter up; a game
// whose last find still flew hears nothing of the lamp put away.
void LightTheDarkRoom(ThingsSpent& game)
{
    constexpr const char* kLampWords[] = {"sc10009_no_lamp", "sc10009_lamp_elsewhere", "sc10009_lamp_in_open_case"};
    std::vector<int> lampWordsBefore;
    for (const char* words : kLampWords)
        lampWordsBefore.push_back(game.Shown(words));
    game.SettleOn();
    ASSERT_EQ(game.Screen(), ScreenId(EScreen::DarkRoom));
    const bool lampCarried = game.Carries("zseblampa");
    if (lampCarried) {
        game.TakeInHand("zseblampa");
        game.PlayHunt();
    }
    EXPECT_TRUE(game.Until("the shutter up", [&game] {
        game.CloseDialogs();
        return game.KeyIs(ProgressKey::DRShutterOpened, "1");
    }));
    EXPECT_FALSE(game.Carries("zseblampa"));
    for (size_t words = 0; !lampCarried && words < std::size(kLampWords); ++words)
        EXPECT_EQ(game.Shown(kLampWords[words]), lampWordsBefore[words])
            << "words of the lamp after it went with the last find: " << kLampWords[words];
}

// The earth temple's hall searched: its map piece shown, then taken back as
// the small altar follows.
void OnToTheSmallAltar(ThingsSpent& game)
{
    game.SettleOn();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (game.Screen() == ScreenId(EScreen::EarthTempleOltar))
        game.AwaitScreenChange();
    EXPECT_EQ(game.Screen(), ScreenId(EScreen::EarthTempleOltarMini));
    EXPECT_TRUE(game.KeyIs(ProgressKey::EarthTempleFinished, "1"));
    EXPECT_FALSE(game.Carries("oltarwin_01"));
}

constexpr const char* kCrystals[] = {"foldkristaly", "vizkristaly", "levegokristaly", "tuzkristaly"};

// The great temple's door takes the crystals carried; its movie leads on.
void OpenTheGreatDoor(ThingsSpent& game)
{
    game.SettleOn();
    if (game.Screen() == ScreenId(EScreen::MainTempleDoor)) {
        TMainDoorPlayer door;
        game.SolvePuzzle(door);
        if (game.Screen() == ScreenId(EScreen::MainTempleDoor))
            game.AwaitScreenChange();
    }
    EXPECT_EQ(game.Screen(), ScreenId(EScreen::MainTempleOltar));
    for (const char* crystal : kCrystals)
        EXPECT_FALSE(game.Carries(crystal)) << crystal;
}

constexpr const char* kBoatParts[] = {"ship_body", "ship_bone", "ship_chairs", "ship_engine"};

// The launch built from the parts carried; its words lead to the camp.
void BuildTheLaunch(ThingsSpent& game)
{
    game.SettleOn();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (const char* part : kBoatParts)
        if (game.Screen() == ScreenId(EScreen::VillageLandingStage) && game.Carries(part))
            game.UseItemOn(part, part);
    if (game.Screen() == ScreenId(EScreen::VillageLandingStage))
        game.AwaitScreenChange(8000);
    EXPECT_EQ(game.Screen(), ScreenId(EScreen::ResearchArea));
    EXPECT_TRUE(game.KeyIs(ProgressKey::VillageLandingStageFinished, "1"));
}

// A puzzle window's door or lock opened, with its player when it is not.
template <class TWindowKind, class TPlayer> void OpenWith(ThingsSpent& game, bool (*open)(const TWindowKind&))
{
    ASSERT_TRUE(game.Until("the puzzle", [&game] { return Shown<TWindowKind>(game) != nullptr; }));
    if (!open(*Shown<TWindowKind>(game))) {
        game.CloseDialogs();
        TPlayer player;
        EXPECT_TRUE(player.Solve(game));
    }
    EXPECT_TRUE(game.Until("it open", [&game, open] {
        const TWindowKind* window = Shown<TWindowKind>(game);
        return window && open(*window);
    }));
}

bool SafeOpened(const CProfSafeWindow& safe) { return safe.IsOpened(); }

bool BagOpened(const CProfBagWindow& bag)
{
    const CScenarioLabel* flag = bag.GetScenario() ? bag.GetScenario()->FindLabel("openedBag") : nullptr;
    return flag && flag->boolValue;
}

// The restorer's easel cleaned; its last words lead back to the archive.
void CleanTheEasel(ThingsSpent& game)
{
    if (game.Carries("restorer_blade")) {
        game.CloseDialogs();
        TRestorerPlayer easel;
        EXPECT_TRUE(easel.Solve(game));
    }
    EXPECT_TRUE(game.KeyIs(ProgressKey::EBRestauratorFinished, "1"));
    EXPECT_FALSE(game.Carries("restorer_blade"));
    game.SettleOn();
    EXPECT_EQ(game.Screen(), ScreenId(EScreen::ElBibliotheque));
}

// The museum's scale balanced from whatever lies on it or in the bar.
void BalanceTheScale(ThingsSpent& game)
{
    game.CloseDialogs();
    TMuseumScalePlayer scale;
    EXPECT_TRUE(scale.Solve(game));
    EXPECT_TRUE(game.KeyIs(ProgressKey::MuseumScaleFinished, "1"));
}

// The merchant's card game played to its end.
void WinTheCards(ThingsSpent& game)
{
    TCardPuzzlePlayer cards;
    EXPECT_TRUE(cards.Solve(game));
    EXPECT_TRUE(game.KeyIs(ProgressKey::CardPuzzleIsFinished, "1"));
}

SavedItem Piece(const char* name, const char* picture) { return Carried(name, picture, picture, "moveInventory"); }

// The village done but for the launch, its four parts carried.
TPreparedGame AtTheLaunch()
{
    return {"Curator", ScreenId(EScreen::VillageLandingStage),
            With(kTheChairsWon.keys, {{"VillagePHFinished", "1"},
                                      {"VillageStoreStartDlg", "1"},
                                      {"VillageStorFinishDlg", "1"},
                                      {"VillageStoreFinished", "1"},
                                      {"BoatEngineStartDlg", "1"},
                                      {"BoatEngineIsFinished", "1"}}),
            kTheChairsWon.inventory + std::vector<SavedItem>{Piece("ship_bone", "village_prof_house/ship_bone"),
                                                             Piece("ship_body", "village_storage/ship_body"),
                                                             Piece("ship_engine", "boatengine/ship_engine")}};
}

// The launch built stands in view until its words cover it.
bool TheLaunchBuilt(ThingsSpent& game)
{
    return game.Dialog() != nullptr || game.ActualScreen() != ScreenId(EScreen::VillageLandingStage);
}

std::vector<TUse> Uses()
{
    std::vector<TUse> uses;
    // The professor's keys on the back hall's door, which swings open onto
    // the reception.
    uses.push_back({"TheKeysOnTheBackHallsDoor",
                    kTheHouseDone,
                    [](ThingsSpent& game) {
                        game.Travel(ScreenId(EScreen::MuseumBack));
                        return game.AimItemAt("keyring", "door");
                    },
                    {"keyring"},
                    [](ThingsSpent& game) { return game.ActualScreen() == ScreenId(EScreen::MuseumBackReception); },
                    Keeps(ProgressKey::MuseumBackReceptionOpened),
                    ThroughTheBackHallsDoor});
    // The suction cup on the mark of Mr Ferrand's glass.
    uses.push_back({"TheCupOnTheStatuesGlass",
                    kTheArmsToolsFound,
                    [](ThingsSpent& game) {
                        EnterTheArm(game);
                        return game.AimItemAt(CFerrandArm::kCupItem, CFerrandArm::kCupItem);
                    },
                    {CFerrandArm::kCupItem},
                    AtOnce,
                    Keeps(ProgressKey::GlassSuckerPut),
                    OpenTheArmsGlass});
    // The glass cutter on the pane, which gives way with its effects.
    uses.push_back({"TheCutterOnTheStatuesGlass",
                    kTheArmsToolsFound,
                    [](ThingsSpent& game) {
                        EnterTheArm(game);
                        game.UseItemOn(CFerrandArm::kCupItem, CFerrandArm::kCupItem);
                        return game.AimItemAt(CFerrandArm::kCutterItem, "pane");
                    },
                    {CFerrandArm::kCutterItem},
                    TheGlassOpened,
                    Keeps(ProgressKey::FerrandArmGlassOpened),
                    OpenTheArmsGlass});
    // The glass's skip, which uses both tools at once.
    uses.push_back({"TheStatuesGlassSkipped",
                    kTheArmsToolsFound,
                    [](ThingsSpent& game) -> std::optional<TPoint> {
                        EnterTheArm(game);
                        if (!game.Until("the skip", [&game] { return game.ShownWindow("SkipFerrandArm") != nullptr; }))
                            return std::nullopt;
                        return ThingsSpent::CentreOf(game.ShownWindow("SkipFerrandArm")->GetScreenRect());
                    },
                    {CFerrandArm::kCupItem, CFerrandArm::kCutterItem},
                    TheGlassOpened,
                    Keeps(ProgressKey::FerrandArmGlassOpened),
                    OpenTheArmsGlass});
    // The reception's pieces into the Ixtlacoya room's show cases: the last
    // takes the photograph with it.
    uses.push_back({"TheLastPieceIntoItsShowCase",
                    {"Curator",
                     ScreenId(EScreen::IxtlacoyaShow),
                     With(kTheHouseDone.keys, {{"MuseumBackFinished", "1"},
                                               {"MuseumBackReceptionOpened", "1"},
                                               {"MuseumPuzzleOpened", "1"},
                                               {"MMPuzleIsFinished", "1"},
                                               {"MuseumBackReceptionFinished", "1"}}),
                     {Piece("key", "profhause/key"), Piece("ixtlacoya:photo", "museumbackreception/photo"),
                      Piece("gold_mask", "museumbackreception/gold_mask"),
                      Piece("feather_fan", "museumbackreception/feather_fan")}},
                    [](ThingsSpent& game) {
                        game.CloseDialogs();
                        game.UseItemOn("feather_fan", "feather_fan");
                        return game.AimItemAt("gold_mask", "gold_mask");
                    },
                    {"gold_mask", "ixtlacoya:photo"},
                    AtOnce,
                    Keeps(ProgressKey::IxtlacoyaPushBackFinished),
                    FillTheShowCases});
    // The statue's arm and the Ixtlacoya staff set back in the lit dark
    // room: the last takes the build plan with it, and the plate's story
    // follows.
    uses.push_back(
        {"TheLastObjectSetBackInTheDarkRoom",
         {"Curator", ScreenId(EScreen::DarkRoom),
          With(kTheArmFreed.keys,
               {{"DROpeningDlg", "1"}, {"DRShutterOpenWait", "1"}, {"DRShutterOpened", "1"}, {"DRComeBackDlg", "1"}}),
          std::vector<SavedItem>(kTheArmFreed.inventory.begin(), kTheArmFreed.inventory.end() - 1)},
         [](ThingsSpent& game) {
             game.CloseDialogs();
             game.UseItemOn("ferrand_arm", "ferrand_arm");
             return game.AimItemAt("ixtlacoyabot", "ixtlacoyabot");
         },
         {"ixtlacoyabot", "buildplan"},
         [](ThingsSpent& game) {
             return game.Dialog() != nullptr || game.ActualScreen() != ScreenId(EScreen::DarkRoom);
         },
         Keeps(ProgressKey::DRObjectsPutBack),
         SetTheObjectsBack});
    // The lamp, which the dark room takes back with its hunt's last find.
    uses.push_back(
        {"TheLampAtTheDarkHuntsEnd",
         kTheArmFreed,
         [](ThingsSpent& game) {
             game.TakeInHand("zseblampa");
             return game.HuntButTheLast();
         },
         {"zseblampa"},
         [](ThingsSpent& game) { return game.Dialog() != nullptr || game.KeyIs(ProgressKey::DRShutterOpened, "1"); },
         // The hunt's last find is kept once it is picked, in flight or
         // landed: a resumed flight lands.
         [](ThingsSpent&, const SavedGame& saved) {
             const auto room = std::find_if(saved.records.begin(), saved.records.end(),
                                            [](const auto& r) { return r.id == ScreenId(EScreen::DarkRoom); });
             return WalkthroughDriver::SavedKey(saved, ProgressKey::DRShutterOpenWait) == "1" &&
                    room != saved.records.end() &&
                    std::all_of(room->items.begin(), room->items.end(),
                                [](const ItemStateRecord& item) { return item.notListed || item.picked; });
         },
         LightTheDarkRoom});
    // The earth temple's map piece, shown at the hall's end and taken back
    // as its small altar follows.
    uses.push_back({"TheMapPieceAtTheTemplesHuntsEnd",
                    {"Curator", ScreenId(EScreen::EarthTempleOltar),
                     With(kTheCampDone.keys, {{"EarthTempleDoorFinished", "1"}}), kTheCampDone.inventory},
                    [](ThingsSpent& game) -> std::optional<TPoint> {
                        game.CloseDialogs();
                        const std::optional<TPoint> last = game.HuntButTheLast();
                        if (!last)
                            return std::nullopt;
                        game.ClickAt(*last);
                        // Its words, then the map piece's picture.
                        if (!game.Until("the map piece", [&game] {
                                if (game.Dialog() && game.Dialog()->GetName() != "ItemMapDlg")
                                    game.CloseTopDialog();
                                return game.Dialog() && game.Dialog()->GetName() == "ItemMapDlg";
                            }))
                            return std::nullopt;
                        return TSceneSolver::DialogClosePoint(*game.Dialog());
                    },
                    {"oltarwin_01"},
                    [](ThingsSpent& game) { return game.ActualScreen() == ScreenId(EScreen::EarthTempleOltarMini); },
                    Keeps(ProgressKey::EarthTempleFinished),
                    OnToTheSmallAltar});
    // The four crystals into the great temple's door: the last opens it.
    uses.push_back(
        {"TheLastCrystalIntoTheGreatDoor",
         {"Curator",
          ScreenId(EScreen::MainTempleDoor),
          With(kStoryBegun, {{"ProfHauseFinished", "1"},
                             {"MuseumFinished", "1"},
                             {"EarthTempleAnimFinished", "1"},
                             {"WaterTempleAnimFinished", "1"},
                             {"AirTempleAnimFinished", "1"},
                             {"FireTempleAnimFinished", "1"}}),
          {Piece("foldkristaly", "main_temple_door/foldkristaly"), Piece("vizkristaly", "main_temple_door/vizkristaly"),
           Piece("levegokristaly", "main_temple_door/levegokristaly"),
           Piece("tuzkristaly", "main_temple_door/tuzkristaly")}},
         [](ThingsSpent& game) -> std::optional<TPoint> {
             for (const char* crystal : kCrystals) {
                 const CGameItem* socket = game.Scenario()->FindItem(crystal, -1);
                 if (!socket || !game.TakeFromTheBar(crystal))
                     return std::nullopt;
                 const TPoint middle(int32_t(socket->x + socket->width / 2), int32_t(socket->y + socket->height / 2));
                 game.MoveMouse(middle.x, middle.y);
                 if (crystal == kCrystals[3])
                     return middle;
                 game.Click(middle.x, middle.y);
                 game.Passes(4);
             }
             return std::nullopt;
         },
         {"tuzkristaly"},
         // The door's movie (a story's picture here) opens it.
         [](ThingsSpent& game) {
             return game.ShownWindowOfKind(CSplashWindow::ClassId()) ||
                    game.ActualScreen() != ScreenId(EScreen::MainTempleDoor);
         },
         Keeps(ProgressKey::MainTempleDoorTuzInserted),
         OpenTheGreatDoor});
    // The launch's four parts onto the landing stage's boat: the last
    // builds it, which stands in view before its words.
    uses.push_back({"TheLastPartOntoTheLaunch",
                    AtTheLaunch(),
                    [](ThingsSpent& game) {
                        game.CloseDialogs();
                        for (const char* part : {"ship_body", "ship_bone", "ship_chairs"})
                            game.UseItemOn(part, part);
                        return game.AimItemAt("ship_engine", "ship_engine");
                    },
                    {"ship_engine"},
                    TheLaunchBuilt,
                    Keeps(ProgressKey::VillageLandingStagePushBackFinished),
                    BuildTheLaunch});
    // The launch's skip, which lays the parts carried.
    uses.push_back({"TheLaunchSkipped",
                    AtTheLaunch(),
                    [](ThingsSpent& game) -> std::optional<TPoint> {
                        game.CloseDialogs();
                        if (!game.Until("the skip", [&game] { return game.ShownWindow("SkipLSBoat") != nullptr; }))
                            return std::nullopt;
                        return ThingsSpent::CentreOf(game.ShownWindow("SkipLSBoat")->GetScreenRect());
                    },
                    {kBoatParts, kBoatParts + std::size(kBoatParts)},
                    TheLaunchBuilt,
                    Keeps(ProgressKey::VillageLandingStagePushBackFinished),
                    BuildTheLaunch});
    // The letter's note, whose combination opens the safe.
    uses.push_back(
        {"TheNoteOpeningTheSafe",
         {kTheLetterPieced.player, ScreenId(EScreen::ProfSafe), kTheLetterPieced.keys, kTheLetterPieced.inventory},
         [](ThingsSpent& game) -> std::optional<TPoint> {
             game.CloseDialogs();
             const CProfSafeWindow* safe = Shown<CProfSafeWindow>(game);
             if (!safe)
                 return std::nullopt;
             int32_t last = -1;
             for (int32_t dial = 0; dial < SafeDials::kDialCount; ++dial) {
                 const int32_t clicks = safe->Dials().ClicksToCombination(dial);
                 if (clicks > 0)
                     last = dial;
             }
             for (int32_t dial = 0; dial < SafeDials::kDialCount; ++dial) {
                 const int32_t clicks = safe->Dials().ClicksToCombination(dial);
                 TProfSafePlayer::TurnDial(game, dial, dial == last ? clicks - 1 : clicks);
             }
             return last < 0 ? std::nullopt : TProfSafePlayer::DialPoint(game, last);
         },
         {"profsafecetli"},
         [](ThingsSpent& game) {
             const CProfSafeWindow* safe = Shown<CProfSafeWindow>(game);
             return safe && safe->IsOpened();
         },
         Keeps(ProgressKey::ProfSafeOpened),
         [](ThingsSpent& game) { OpenWith<CProfSafeWindow, TProfSafePlayer>(game, SafeOpened); }});
    // The bag's note, whose numbers open its lock.
    uses.push_back(
        {"TheNoteOpeningTheBag",
         {"Packer",
          ScreenId(EScreen::ProfBag),
          With(kStoryBegun, {{"CH01MapsFirstOpen", "1"},
                             {"ProfHauseOpened", "1"},
                             {"ProfPuzzleFinished", "1"},
                             {"ProfHauseLetterShowed", "1"},
                             {"ProfSafeOpened", "1"},
                             {"ProfSafeFinished", "1"}}),
          {Carried("bagcetli", "library/letter", "letter", "bag_cetli")}},
         [](ThingsSpent& game) -> std::optional<TPoint> {
             game.CloseDialogs();
             const CProfBagWindow* bag = Shown<CProfBagWindow>(game);
             if (!bag)
                 return std::nullopt;
             std::optional<TPoint> lastClick;
             for (int32_t wheel = 0; wheel < BagWheels::kWheels; ++wheel) {
                 const TRect area = BagWheels::Area(wheel);
                 const TPoint middle((area.left + area.right) / 2, (area.top + area.bottom) / 2);
                 for (int32_t click = BagWheels::ClicksToDigit(wheel, bag->Wheels().Values()[size_t(wheel)]); click > 0;
                      --click) {
                     if (lastClick) {
                         game.Click(lastClick->x, lastClick->y);
                         game.Passes(2);
                     }
                     lastClick = middle;
                 }
             }
             return lastClick;
         },
         {"bagcetli"},
         [](ThingsSpent& game) { return Shown<CProfBagWindow>(game) && BagOpened(*Shown<CProfBagWindow>(game)); },
         Keeps(ProgressKey::ProfBagOpened),
         [](ThingsSpent& game) { OpenWith<CProfBagWindow, TProfBagPlayer>(game, BagOpened); }});
    // The restorer's blade, which the last stain scraped off takes.
    uses.push_back({"TheBladeAtTheLastStain",
                    kAtTheEasel,
                    [](ThingsSpent& game) -> std::optional<TPoint> {
                        game.CloseDialogs();
                        CGameScenario* scene = game.Scenario();
                        if (!scene || !game.TakeFromTheBar("restorer_blade"))
                            return std::nullopt;
                        while (scene->mSpecialSprites.size() > 1) {
                            const std::optional<TPoint> point =
                                TRestorerPlayer::ScrapePoint(*scene, *scene->mSpecialSprites.front());
                            if (!point)
                                return std::nullopt;
                            game.MoveMouse(point->x, point->y);
                            game.Click(point->x, point->y);
                            game.Passes(4);
                        }
                        return scene->mSpecialSprites.empty()
                                   ? std::nullopt
                                   : TRestorerPlayer::ScrapePoint(*scene, *scene->mSpecialSprites.front());
                    },
                    {"restorer_blade"},
                    [](ThingsSpent& game) { return game.Dialog() != nullptr; },
                    Keeps(ProgressKey::EBRestauratorFinished),
                    CleanTheEasel});
    // An object of the library from the mini-game bar onto the museum's
    // scale.
    uses.push_back({"AnObjectFromTheBarOntoTheScale",
                    {"Weigher", ScreenId(EScreen::MuseumScale),
                     With(kTheShowRoomsDone.keys, {{"MuseumBibliothequeOpened", "1"},
                                                   {"MuseumBibAllObjFound", "1"},
                                                   {"MuseumBibAllObjFoundOk", "1"},
                                                   {"MuseumBibSecondRound", "1"},
                                                   {"MuseumBibScaleFound", "1"}}),
                     kTheShowRoomsDone.inventory,
                     [] {
                         std::vector<SavedItem> bar;
                         for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
                             const std::string name = ScaleModel::ItemName(kind);
                             SavedItem item = Carried(name.c_str(), ("museumbibiliothec/" + name).c_str(),
                                                      ("museumbibiliothec/" + name).c_str(), "moveMiniInventory");
                             item.miniSlot = ScreenId(EScreen::MuseumScale);
                             bar.push_back(item);
                         }
                         return bar;
                     }()},
                    [](ThingsSpent& game) -> std::optional<TPoint> {
                        game.CloseDialogs();
                        CGameMain* main = CGameMain::GetInstance();
                        const CGameItem* first =
                            main->GetMiniInventoryCount() > 0 ? main->GetMiniInventoryItem(0) : nullptr;
                        if (!first)
                            return std::nullopt;
                        game.aimedKind = ScaleModel::KindOfItem(first->name);
                        game.aimedThing = first->name.CStr();
                        return TMuseumScalePlayer::Aim(game, game.aimedKind, ScaleModel::TableSide(game.aimedKind));
                    },
                    {},
                    AtOnce,
                    [](ThingsSpent& game, const SavedGame& saved) {
                        // Each object laid is a record of the scale's text, its kind the
                        // third number.
                        std::istringstream laid(
                            WalkthroughDriver::SavedKey(saved, ProgressKey::Muzeum_Scale_minigame_insert_items));
                        for (std::string record; std::getline(laid, record, ';');) {
                            std::istringstream fields(record);
                            std::string field;
                            for (int number = 0; number < 3 && std::getline(fields, field, '|'); ++number)
                                if (number == 2 && field == std::to_string(game.aimedKind))
                                    return true;
                        }
                        return false;
                    },
                    BalanceTheScale});
    // A card of the merchant's game from the mini-game bar onto its place.
    uses.push_back({"ACardFromTheBarOntoTheTable",
                    {"Dealer", CCardPuzzle::kScreenId, kStoryBegun},
                    [](ThingsSpent& game) -> std::optional<TPoint> {
                        game.Passes(2);
                        game.CloseDialogs();
                        game.Passes(2);
                        const CCardPuzzle* cards = Shown<CCardPuzzle>(game);
                        const auto move = cards ? TCardPuzzlePlayer::NextMove(*cards) : std::nullopt;
                        if (!move)
                            return std::nullopt;
                        game.aimedSuit = int32_t(move->place / (cards->Table()->PlaceCount() / CardTable::kSuits));
                        game.aimedRank = cards->Table()->PlaceAt(move->place).rank;
                        game.aimedThing = move->card;
                        game.ClickAt(move->from);
                        game.MoveMouse(move->to.x, move->to.y);
                        return move->to;
                    },
                    {},
                    AtOnce,
                    [](ThingsSpent& game, const SavedGame& saved) {
                        const char* const rows[] = {ProgressKey::Card_puzzle_minigame_trefle_items,
                                                    ProgressKey::Card_puzzle_minigame_carreau_items,
                                                    ProgressKey::Card_puzzle_minigame_coeur_items,
                                                    ProgressKey::Card_puzzle_minigame_pique_items};
                        if (game.aimedSuit < 0 || game.aimedSuit >= int32_t(std::size(rows)))
                            return false;
                        const std::string row = "|" + WalkthroughDriver::SavedKey(saved, rows[game.aimedSuit]) + "|";
                        return row.find("|" + std::to_string(game.aimedRank) + "|") != std::string::npos;
                    },
                    WinTheCards});
    return uses;
}

class ThingSpentAtTheClose : public ThingsSpent, public ::testing::WithParamInterface<TUse> {};

TEST_P(ThingSpentAtTheClose, LeavesTheThingOrItsEffectNeverBothAndTheWayOn)
{
    const TUse& use = GetParam();
    // In one run the effect plays to its end, the thing gone.
    std::optional<TPoint> point = ReachTheUse(use, false);
    ASSERT_TRUE(point.has_value()) << "the use was not reached";
    Release(point->x, point->y);
    const int frames = FramesOfTheEffect(use);
    ASSERT_LT(frames, kLongestEffect) << "the effect never ended";
    for (const std::string& thing : ThingsOf(use))
        EXPECT_FALSE(Carries(thing)) << thing << " was not spent";

    for (const int frame : CloseFrames(frames)) {
        SCOPED_TRACE("closed " + std::to_string(frame) + " frames after the use, of " + std::to_string(frames));
        point = ReachTheUse(use, true);
        ASSERT_TRUE(point.has_value());
        Release(point->x, point->y, 0);
        if (frame > 0)
            Passes(frame);
        ASSERT_TRUE(CloseRun());
        const SavedGame saved = SavedGameOnDisk();
        const auto inSave = [&saved](const std::string& thing) { return SavedCarries(saved, thing); };
        const std::vector<std::string> things = ThingsOf(use);
        const bool carried = std::all_of(things.begin(), things.end(), inSave);
        EXPECT_TRUE(carried || std::none_of(things.begin(), things.end(), inSave))
            << "the things used together were parted";
        const bool kept = use.kept(*this, saved);
        EXPECT_NE(carried, kept) << (carried ? "both the thing and its effect are kept"
                                             : "neither the thing nor its effect is kept");
        ResumeTheSave(saved);
        ASSERT_FALSE(HasFatalFailure());
        use.wayOn(*this);
        ASSERT_FALSE(HasFatalFailure());
    }
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(EveryUse, ThingSpentAtTheClose, ::testing::ValuesIn(Uses()),
                         [](const auto& info) { return info.param.name; });

// Every scene with places that take a carried thing (its boxes, each named
// after the thing it takes) has a use here that spends one of them: a new
// such place is closed at the frames of its effect too. Read from the
// scenes' tables, no game run.
TEST(ThingsSpentRows, EveryScreenWhosePlacesTakeThingsHasAUse)
{
    const std::vector<TUse> uses = Uses();
    for (const TScreenRow& row : ScreenRows()) {
        const std::vector<std::string>& boxes = row.script ? SceneBoxNames(row.id) : std::vector<std::string>();
        const bool used = std::any_of(uses.begin(), uses.end(), [&boxes](const TUse& use) {
            return std::find_first_of(use.things.begin(), use.things.end(), boxes.begin(), boxes.end()) !=
                   use.things.end();
        });
        EXPECT_TRUE(boxes.empty() || used)
            << "Uses() of ThingsSpentAtTheCloseTest.cpp: no row for screen " << row.id << " (" << row.Name()
            << "), whose places take " << ::testing::PrintToString(boxes);
    }
}

// The bag's note, which no scene hands over (the bag's numbers are known
// from old): its use stays in the table for a game that carries it.
constexpr const char* kNoteNeverHandedOver = "bagcetli";

class ThingSpentIsTold : public ThingsSpent, public ::testing::WithParamInterface<TUse> {
protected:
    // The texts of the box over the screen, one after another; empty with
    // none.
    std::string WordsOfTheBoxOpen()
    {
        std::string words;
        std::vector<TWindow*> windows;
        if (TModalWindow* box = Dialog())
            windows.push_back(box);
        while (!windows.empty()) {
            TWindow* window = windows.back();
            windows.pop_back();
            if (window->IsKindOf(TText::ClassId()))
                words += std::string(static_cast<TText*>(window)->GetText().CStr()) + "\n";
            windows.insert(windows.end(), window->GetChildren().begin(), window->GetChildren().end());
        }
        return words;
    }

    // The scene on screen draws the thing: it stands in the place that took
    // it.
    bool SetInItsPlace(const std::string& thing)
    {
        CGameScenario* scene = Scenario();
        const CGameItem* item = scene ? scene->FindItem(thing.c_str(), -1) : nullptr;
        return item && item->inScene;
    }
};

// A thing that leaves the inventory is told where it went: it stands in the
// place that took it, or the words read from the use until the way on (the
// box the use's click closes, and one still open at the end, with them)
// name it.
TEST_P(ThingSpentIsTold, WhereItWent)
{
    const TUse& use = GetParam();
    const std::optional<TPoint> point = ReachTheUse(use, false);
    ASSERT_TRUE(point.has_value()) << "the use was not reached";
    std::vector<std::string> fromTheInventory;
    for (const std::string& thing : ThingsOf(use))
        if (CGameMain::GetInstance()->FindInventoryItem(thing.c_str()) && thing != kNoteNeverHandedOver)
            fromTheInventory.push_back(thing);
    // The words of a box the use's own click closes are read too.
    std::string read = Lower(WordsOfTheBoxOpen()) + "\n";
    const size_t readBefore = ClosedDialogs().size();
    Release(point->x, point->y);
    Passes(1);
    std::vector<std::string> untold;
    for (const std::string& thing : fromTheInventory)
        if (!SetInItsPlace(thing))
            untold.push_back(thing);
    ASSERT_LT(FramesOfTheEffect(use), kLongestEffect) << "the effect never ended";
    use.wayOn(*this);
    ASSERT_FALSE(HasFatalFailure());
    for (size_t index = readBefore; index < ClosedDialogs().size(); ++index)
        read += Lower(ClosedDialogs()[index]) + "\n";
    read += Lower(WordsOfTheBoxOpen());
    for (const std::string& thing : untold)
        EXPECT_NE(read.find(BareName(StringText(thing))), std::string::npos)
            << thing << " (\"" << StringText(thing) << "\") left the inventory without a word; the words read:\n"
            << read;
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(EveryUse, ThingSpentIsTold, ::testing::ValuesIn(Uses()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
