// Every screen that offers Skip, opened as the game opens it with its task
// before the player: once the player's first move has lit the skip, the
// skip pressed greys it at once, and it stays grey while the end plays out
// (a boat standing built, a door sliding open, pieces gliding home, found
// things fading in) up to the words that end the task; a counter of what
// is left reads none by then. Up to those words the skip has changed only
// the progress keys of its own puzzle and the things it uses or gives: it
// passes over no other place. A skip whose pieces are found elsewhere is
// not offered while one is still to be found. Every screen of the screen
// table with a skip button is in the table.

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Text.h"
#include "game/dialogs/BoxGuard.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/SkipButton.h"
#include "game/scenes/house/ProfPuzzleWindow.h"
#include "game/scenes/museum/GridPuzzleWindow.h"
#include "game/scenes/museum/ScaleModel.h"
#include "game/scenes/village/BoatEngine.h"
#include "game/scenes/village/VillageLandingStage.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "host/window/WinConstants.h"
#include "tests/assets/support/SkipScreenFixture.h"

namespace {

class SkipScreen;

struct TSkipRow {
    const char* name = nullptr;
    EScreen screen{};
    // The lit button; its greyed twin is another window, or none.
    const char* skip = nullptr;
    // The game's state that puts the task before the player.
    std::vector<std::pair<const char*, const char*>> keys = {};
    // What the player carries in, before the screen opens.
    std::function<void(SkipScreen&)> carry = {};
    // The player's first move, which starts the skip's countdown.
    std::function<void(SkipScreen&)> firstMove = {};
    // The text that counts what is left, when the screen has one.
    const char* counter = nullptr;
    // The progress keys the puzzle's own end writes, and the things it uses
    // up or hands over: all the skip may change.
    std::set<std::string> ownKeys = {};
    std::set<std::string> ownThings = {};
};

class SkipScreen : public SkipScreenFixture {
public:
    using GameScreenFixture::FindInTopModal;
    using GameScreenFixture::Game;
    using GameScreenFixture::Tick;

    std::string TopModalName()
    {
        TModalWindow* top = Manager().GetTopModal();
        return top ? top->GetName().CStr() : "(none)";
    }

    // The words over the screen read and closed, page by page.
    void CloseBoxes()
    {
        for (int pages = 0; pages < 20 && TopModalName() != "GameScreen"; ++pages) {
            Tick(CBoxGuard::kSettleMilliseconds);
            PressKey(VK_RETURN);
            Tick();
        }
    }

    void Open(EScreen screen)
    {
        Game().SetHelpOff(true);
        SwitchTo(ScreenId(screen));
        for (int tick = 0; tick < 10; ++tick)
            Tick();
        CloseBoxes();
    }

    void ClickAt(const TPoint& point)
    {
        MoveMouse(point.x, point.y);
        Click(point.x, point.y);
        Tick();
    }

    TPoint SpriteAt(const char* name)
    {
        CGameScenario* scenario = Game().GetActualScenario();
        const CSpecialSprite* sprite = scenario ? scenario->FindSprite(name, false) : nullptr;
        const TVec2 at = sprite && sprite->sprite ? sprite->sprite->spec.GetPosition() : TVec2(-100, -100);
        return TPoint(int32_t(at.x), int32_t(at.y));
    }

    TPoint CentreOf(const TWindow* window)
    {
        const TRect rect = window ? window->GetScreenRect() : TRect();
        return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    // The first window of the class on the screen.
    template <class T> T* Screen() { return static_cast<T*>(FindOfKind(Manager().GetTopModal(), T::ClassId())); }

    bool Armed() { return Screen<CPuzzleSceneWindow>() && Screen<CPuzzleSceneWindow>()->IsSkipArmed(); }

    // How far the skip's wait has run: the puzzle's, or the launch's.
    int32_t Charge()
    {
        if (const CPuzzleSceneWindow* puzzle = Screen<CPuzzleSceneWindow>())
            return puzzle->SkipCharge();
        const CVillageLandingStage* launch = Screen<CVillageLandingStage>();
        return launch ? launch->SkipCharge() : -1;
    }

    // Clicks the points in turn until one arms the skip.
    void ClickUntilArmed(const std::vector<TPoint>& points)
    {
        for (const TPoint& point : points) {
            ClickAt(point);
            if (Armed())
                return;
        }
    }

    // A loose piece of the name picked up, and let go where nothing lies.
    void CarryAway(const char* piece)
    {
        ClickAt(SpriteAt(piece));
        ClickAt(TPoint(150, 150));
    }

    void Carry(const char* name)
    {
        auto item = std::make_unique<CGameItem>();
        item->name = name;
        Game().AppendInventoryItem(std::move(item));
    }

    // The window of the name on the screen, under whatever lies over it.
    TWindow* FindInScreen(const char* name)
    {
        for (TModalWindow* modal : Manager().GetModalStack())
            if (modal->GetName() == "GameScreen")
                return modal->FindChild(name);
        return nullptr;
    }

    bool Lit(const char* name)
    {
        TWindow* window = FindInTopModal(name);
        return window && TWindow::ResolveInheritedFlag(window);
    }

    // The progress keys' values ("key NAME") and how many of each thing are
    // carried, on the inventory bar or the mini-game bar ("thing NAME"),
    // but for the mini-game bar's things of the screen's own puzzle and the
    // screen's own words kept unread.
    std::map<std::string, std::string> Progress(EScreen screen)
    {
        std::map<std::string, std::string> progress;
        TGameState* state = TGameState::GetInstance();
        const std::string ownBox = std::to_string(ScreenId(screen)) + " ";
        for (const TString& key : CProfileManager::GetInstance()->GetSavedKeys()) {
            std::string value = state->GetState(key).CStr();
            const bool unreadBox = key == ProgressKey::UnreadWords || key == ProgressKey::UnreadCloseUp;
            if (unreadBox && value.starts_with(ownBox))
                value.clear();
            progress["key " + std::string(key.CStr())] = value;
        }
        std::map<std::string, int> things;
        for (size_t i = 0; const CGameItem* item = Game().GetInventoryItem(i); ++i)
            ++things[item->name.CStr()];
        for (size_t i = 0; const CGameItem* item = Game().GetMiniInventoryItem(i); ++i)
            if (item->miniSlot != ScreenId(screen))
                ++things[item->name.CStr()];
        for (const auto& [name, count] : things)
            progress["thing " + name] = std::to_string(count);
        return progress;
    }

    // Each entry of the progress that differs, by its name: "before ->
    // after".
    static std::map<std::string, std::string> Changes(const std::map<std::string, std::string>& before,
                                                      const std::map<std::string, std::string>& after)
    {
        std::set<std::string> names;
        for (const auto* side : {&before, &after})
            for (const auto& [name, value] : *side)
                names.insert(name);
        std::map<std::string, std::string> changes;
        for (const std::string& name : names) {
            const auto was = before.find(name), is = after.find(name);
            const std::string from = was == before.end() ? "none" : was->second;
            const std::string to = is == after.end() ? "none" : is->second;
            if (from != to)
                changes[name] = from + " -> " + to;
        }
        return changes;
    }

    // The row's task before the player and the first move made.
    void MakeTheFirstMove(const TSkipRow& row)
    {
        for (const auto& [key, value] : row.keys)
            TGameState::GetInstance()->SetState(key, value);
        if (row.carry)
            row.carry(*this);
        Open(row.screen);
        row.firstMove(*this);
    }

    // The row's task before the player, the first move made and the skip
    // lit.
    void LightTheSkip(const TSkipRow& row)
    {
        MakeTheFirstMove(row);
        ASSERT_FALSE(HasFatalFailure());
        // The museum plan's skip fills a bar of its own for some 1000 ticks.
        ASSERT_TRUE(TickUntil(
            [&] {
                CloseBoxes();
                return Lit(row.skip);
            },
            1100))
            << "the skip never lit";
    }

    // The skip's charge the game keeps for the screen, as its record's text
    // ("20022,192"); empty when it keeps none.
    static std::string KeptCharge(EScreen screen)
    {
        const std::string charges =
            ";" + std::string(TGameState::GetInstance()->GetState(ProgressKey::Skip_charges).CStr());
        const size_t record = charges.find(";" + std::to_string(ScreenId(screen)) + ",");
        return record == std::string::npos ? ""
                                           : charges.substr(record + 1, charges.find(';', record + 1) - record - 1);
    }

    // The top box's words, as far as they show.
    std::string TopWords()
    {
        TWindow* body = FindInTopModal("popupbody");
        return body && body->IsKindOf(TText::ClassId()) ? static_cast<TText*>(body)->GetText().CStr() : "";
    }

private:
    static TWindow* FindOfKind(TWindow* window, TClassId kind)
    {
        if (!window)
            return nullptr;
        if (window->IsKindOf(kind))
            return window;
        for (TWindow* child : window->GetChildren())
            if (TWindow* found = FindOfKind(child, kind))
                return found;
        return nullptr;
    }
};

// A piece of a picture puzzle the player clicks, each in turn.
std::vector<TPoint> GridPieces(SkipScreen& screen)
{
    std::vector<TPoint> points;
    const CGridPuzzleWindow* grid = screen.Screen<CGridPuzzleWindow>();
    if (!grid)
        return points;
    for (const auto& piece : grid->Grid().Pieces()) {
        const TSpritePtr sprite = grid->PieceSprite(piece.get());
        const TTexturePtr texture = sprite ? sprite->GetTexture() : nullptr;
        if (texture)
            points.emplace_back(piece->drawnX + texture->GetWidth() / 2, piece->drawnY + texture->GetHeight() / 2);
    }
    return points;
}

// The launch's building stage, the lodging searched.
const std::vector<std::pair<const char*, const char*>> kBoatStage = {
    {"VillagePHFinished", "1"}, {"VillageLSFirstDialog", "1"}, {"VillageLSSecondDialog", "1"}};
// The launch's parts, each from its place.
constexpr const char* kLaunchParts[] = {"ship_body", "ship_bone", "ship_chairs", "ship_engine"};

// The scale's objects, each laid in the mini-game bar as the library's
// second search lays it.
void LayInTheScalesBar(SkipScreen& s, int32_t kinds)
{
    for (int32_t kind = 0; kind < kinds; ++kind) {
        auto item = std::make_unique<CGameItem>();
        item->name = ScaleModel::ItemName(kind);
        item->miniSlot = ScreenId(EScreen::MuseumScale);
        s.Game().AppendMiniInventoryItem(std::move(item));
    }
}

void LayAnObjectOnTheScale(SkipScreen& s)
{
    s.Game().SetSelectedMiniInventoryIndex(0);
    s.ClickAt(s.SpriteAt("leftpan"));
}

// A temple's puzzle: its pieces on screen, its keys its own.
TSkipRow TemplePuzzle(const char* name, EScreen screen, std::function<void(SkipScreen&)> firstMove,
                      std::set<std::string> ownKeys)
{
    return {.name = name,
            .screen = screen,
            .skip = "SkipWaterTempleDoor",
            .firstMove = std::move(firstMove),
            .ownKeys = std::move(ownKeys)};
}

const TSkipRow kSkipScreens[] = {
    {.name = "ProfSafe",
     .screen = EScreen::ProfSafe,
     .skip = "SkipProfSafe",
     .firstMove = [](SkipScreen& s) { s.ClickAt(s.SpriteAt("t0")); },
     .ownKeys = {"ProfSafeOpened"}},
    {.name = "ProfPuzzle",
     .screen = EScreen::ProfPuzzle,
     .skip = "SkipProfPuzzle",
     .firstMove =
         [](SkipScreen& s) {
             const CProfPuzzleWindow* letter = s.Screen<CProfPuzzleWindow>();
             ASSERT_NE(letter, nullptr);
             s.ClickUntilArmed({letter->Board().Scrap(0).trayCentre, TPoint(150, 700)});
         },
     .ownKeys = {"ProfPuzzleFinished"}},
    {.name = "MuseumMapPuzzle",
     .screen = EScreen::MuseumMapPuzzle,
     .skip = "SkipMPuzzle",
     .firstMove = [](SkipScreen& s) { s.ClickAt(GridPieces(s).at(0)); },
     .ownKeys = {"MMPuzleIsFinished"}},
    {.name = "FerrandArm",
     .screen = EScreen::FerrandArm,
     .skip = "SkipFerrandArm",
     .carry =
         [](SkipScreen& s) {
             s.Carry("tapadokorong");
             s.Carry("uvegvago");
         },
     .firstMove = [](SkipScreen&) {},
     .ownKeys = {"FerrandArmGlassOpened", "GlassSuckerPut"},
     .ownThings = {"tapadokorong", "uvegvago"}},
    {.name = "DarkRoomPuzzle",
     .screen = EScreen::DarkRoomPuzzle,
     .skip = "SkipDrPuzzle",
     .firstMove = [](SkipScreen& s) { s.ClickUntilArmed(GridPieces(s)); },
     .ownKeys = {"DRPuzleIsFinished"}},
    {.name = "MuseumScale",
     .screen = EScreen::MuseumScale,
     .skip = "SkipBtn",
     .carry = [](SkipScreen& s) { LayInTheScalesBar(s, ScaleModel::kKinds); },
     .firstMove = LayAnObjectOnTheScale,
     .ownKeys = {"MuseumScaleFinished", "MuseumScaleDoorOpened", "Muzeum_Scale_minigame_insert_items"}},
    {.name = "ProfBag",
     .screen = EScreen::ProfBag,
     .skip = "SkipProfLock",
     .keys = {{"ProfBagFound", "1"}},
     .firstMove =
         [](SkipScreen& s) {
             s.ClickUntilArmed({s.SpriteAt("w0d0"), s.SpriteAt("w1d0"), s.SpriteAt("w2d0")});
         },
     .ownKeys = {"ProfBagOpened"}},
    {.name = "ElbibRestaurator",
     .screen = EScreen::ElbibRestaurator,
     .skip = "SkipRest",
     .carry = [](SkipScreen& s) { s.Carry("restorer_blade"); },
     .firstMove =
         [](SkipScreen& s) {
             s.Game().SetSelectedInventoryIndex(0);
             s.Tick();
             s.ClickAt(s.SpriteAt("grime"));
         },
     .ownKeys = {"EBRestauratorFinished"},
     .ownThings = {"restorer_blade"}},
    {.name = "IxtlacoyaMiniGame",
     .screen = EScreen::IxtlacoyaMiniGame,
     .skip = "SkipIxtlacoyaMini",
     .firstMove = [](SkipScreen& s) { s.CarryAway("scrap1"); },
     .counter = "itemleft",
     .ownKeys = {"Ixtlacoya_minigame_insert_finish", "Ixtlacoya_minigame_compare_finish", "Ixtlacoya_minigame_finish"}},
    {.name = "VillageLandingStage",
     .screen = EScreen::VillageLandingStage,
     .skip = "SkipLSBoat",
     .keys = kBoatStage,
     .carry =
         [](SkipScreen& s) {
             for (const char* part : kLaunchParts)
                 s.Carry(part);
         },
     .firstMove = [](SkipScreen&) {},
     .ownKeys = {"VillageLandingStagePushBackFinished", "VillageLandingStageLastDialog"},
     .ownThings = {kLaunchParts[0], kLaunchParts[1], kLaunchParts[2], kLaunchParts[3]}},
    {.name = "BoatEngine",
     .screen = EScreen::BoatEngine,
     .skip = "SkipBE",
     .firstMove =
         [](SkipScreen& s) {
             std::vector<TPoint> points;
             if (const CBoatEngine* engine = s.Screen<CBoatEngine>())
                 for (const CBoatConnector& connector : engine->Connectors())
                     points.emplace_back(int32_t(connector.Centre().x), int32_t(connector.Centre().y));
             s.ClickUntilArmed(points);
         },
     .ownKeys = {"BoatEngineIsFinished"},
     .ownThings = {"ship_engine"}},
    {.name = "CardPuzzle",
     .screen = EScreen::CardPuzzle,
     .skip = "SkipBtn",
     .firstMove =
         [](SkipScreen& s) {
             s.Game().SetSelectedMiniInventoryIndex(0);
             s.ClickAt(TPoint(500, 300));
         },
     .ownKeys = {"CardPuzzleIsFinished"}},
    TemplePuzzle("EarthTempleDoor", EScreen::EarthTempleDoor, [](SkipScreen& s) { s.CarryAway("leaf"); },
                 {"EarthTempleDoorFinished"}),
    TemplePuzzle("FireTempleDoor", EScreen::FireTempleDoor, [](SkipScreen& s) { s.CarryAway("flame"); },
                 {"FireTempleDoorFinished"}),
    TemplePuzzle("AirTempleDoor", EScreen::AirTempleDoor, [](SkipScreen& s) { s.CarryAway("feather"); },
                 {"AirTempleDoorFinished"}),
    TemplePuzzle("WaterTempleDoor", EScreen::WaterTempleDoor, [](SkipScreen& s) { s.CarryAway("wave"); },
                 {"WaterTempleDoorFinished"}),
    TemplePuzzle("EarthTempleOltarMini", EScreen::EarthTempleOltarMini, [](SkipScreen& s) { s.CarryAway("leaf1"); },
                 {"EarthTempleMiniFinished"}),
    TemplePuzzle("WaterTempleOltarMini", EScreen::WaterTempleOltarMini,
                 [](SkipScreen& s) { s.ClickAt(s.SpriteAt("dial0")); }, {"WaterTempleMiniFinished"}),
    TemplePuzzle("FireTempleOltarMini", EScreen::FireTempleOltarMini,
                 [](SkipScreen& s) { s.ClickAt(s.CentreOf(s.FindInTopModal("RowLeft0"))); },
                 {"FireTempleMiniFinished"}),
    TemplePuzzle("AirTempleOltarMini", EScreen::AirTempleOltarMini, [](SkipScreen& s) { s.CarryAway("feather1"); },
                 {"AirTempleMiniFinished"}),
    TemplePuzzle("MainTempleOltar", EScreen::MainTempleOltar, [](SkipScreen& s) { s.CarryAway("fire"); },
                 {"MainTempleOltarFinished", "MainTempleEndCaption"}),
};

void PrintTo(const TSkipRow& row, std::ostream* out) { *out << row.name; }

class SkipScreens : public SkipScreen, public ::testing::WithParamInterface<TSkipRow> {};

TEST_P(SkipScreens, TheSkipGoesGreyTheMomentItsTaskIsDoneAndChangesOnlyWhatIsItsPuzzles)
{
    const TSkipRow& row = GetParam();
    LightTheSkip(row);
    ASSERT_FALSE(HasFatalFailure());
    const auto before = Progress(row.screen);
    // The board is written as it changes: the skip's moves are its own.
    const CPuzzleSceneWindow* puzzle = Screen<CPuzzleSceneWindow>();
    const std::set<std::string> boardKeys = puzzle ? puzzle->BoardKeys() : std::set<std::string>();
    ClickAt(CentreOf(FindInTopModal(row.skip)));
    EXPECT_FALSE(Lit(row.skip)) << "the tick after the skip";
    for (int tick = 0; tick < 600 && Game().GetActualScreen() == ScreenId(row.screen); ++tick) {
        if (TopModalName() != "GameScreen") {
            // The words that end the task: what is left is none.
            if (row.counter) {
                TWindow* counter = FindInScreen(row.counter);
                ASSERT_NE(counter, nullptr);
                const std::string counted = static_cast<TText*>(counter)->GetText().CStr();
                EXPECT_EQ(counted.substr(counted.rfind(' ') + 1), "0") << counted;
            }
            break;
        }
        ASSERT_FALSE(Lit(row.skip)) << "tick " << tick << " after the skip";
        Tick();
    }
    for (const auto& [name, change] : Changes(before, Progress(row.screen))) {
        const std::string what = name.substr(name.find(' ') + 1);
        // The skip's own charge goes with it.
        const bool own = name.starts_with("key ") ? row.ownKeys.count(what) > 0 || boardKeys.count(what) > 0 ||
                                                        what == ProgressKey::Skip_charges
                                                  : row.ownThings.count(what) > 0;
        EXPECT_TRUE(own) << "the skip changed what is not its puzzle's: " << name << ": " << change;
    }
}

// The charge is kept as the wait runs, so that any save while the screen
// stands (the close's own, before the screen goes) finds it as it is.
TEST_P(SkipScreens, TheChargeIsKeptAsTheWaitRuns)
{
    const TSkipRow& row = GetParam();
    MakeTheFirstMove(row);
    ASSERT_FALSE(HasFatalFailure());
    const std::string screen = std::to_string(ScreenId(row.screen));
    for (int tick = 0; tick < 60; ++tick) {
        Tick();
        CloseBoxes();
        const int32_t charge = Charge();
        ASSERT_EQ(KeptCharge(row.screen), charge > 0 ? screen + "," + std::to_string(charge) : "") << "tick " << tick;
    }
    EXPECT_GT(Charge(), 0) << "the wait never ran";
}

// A skip retired keeps no charge: the one an earlier visit kept for its
// screen goes as the skip greys, before any save (the next screen's, the
// window's close) can find it, and the window's end keeps none.
TEST_P(SkipScreens, ARetiredSkipKeepsNoCharge)
{
    const TSkipRow& row = GetParam();
    const std::string screen = std::to_string(ScreenId(row.screen));
    TGameState::GetInstance()->SetState(ProgressKey::Skip_charges, (screen + ",1;").c_str());
    LightTheSkip(row);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(KeptCharge(row.screen), screen + "," + std::to_string(Charge()));
    ClickAt(CentreOf(FindInTopModal(row.skip)));
    for (int tick = 0; tick < 600 && Game().GetActualScreen() == ScreenId(row.screen); ++tick) {
        ASSERT_EQ(KeptCharge(row.screen), "") << "tick " << tick << " after the skip";
        if (TopModalName() != "GameScreen")
            break;
        Tick();
    }
    SwitchTo(ScreenId(EScreen::MainMenu));
    Tick();
    EXPECT_EQ(KeptCharge(row.screen), "") << "as the window went";
}

// A skip an earlier visit charged in part comes back grey: its twin stands
// in front of the button until the wait has run, and a click there skips
// nothing (the screen made again shows both as its script made them).
TEST_P(SkipScreens, ASkipPartChargedComesBackGreyAndTakesNoClick)
{
    const TSkipRow& row = GetParam();
    const std::string screen = std::to_string(ScreenId(row.screen));
    TGameState::GetInstance()->SetState(ProgressKey::Skip_charges, (screen + ",1;").c_str());
    MakeTheFirstMove(row);
    ASSERT_FALSE(HasFatalFailure());
    CloseBoxes();
    Tick();
    ASSERT_GT(Charge(), 0) << "the charge kept was not taken";
    EXPECT_FALSE(Lit(row.skip)) << "lit before its wait has run";
    const TWindow* button = FindInTopModal(row.skip);
    ASSERT_NE(button, nullptr);
    ClickAt(CentreOf(button));
    Tick();
    EXPECT_GT(Charge(), 0) << "a click on the grey skip skipped";
    EXPECT_EQ(Game().GetActualScreen(), ScreenId(row.screen));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, SkipScreens, ::testing::ValuesIn(kSkipScreens),
                         [](const ::testing::TestParamInfo<TSkipRow>& info) { return std::string(info.param.name); });

// Every screen of the screen table with a skip is in the table.
TEST_F(SkipScreen, EveryScreenWithASkipIsInTheTable)
{
    std::set<int32_t> listed;
    for (const TSkipRow& row : kSkipScreens)
        listed.insert(ScreenId(row.screen));
    EXPECT_EQ(ScreensWithASkip(), listed);
}

}  // namespace

namespace {

// A skip whose pieces the player brings from elsewhere, and the game where
// one is still to be found there.
struct TPiecesMissingRow {
    const char* name;
    EScreen screen;
    const char* skip;
    const char* twin;
    std::vector<std::pair<const char*, const char*>> keys;
    std::function<void(SkipScreen&)> carry;
    std::function<void(SkipScreen&)> firstMove;
    // The words a click on the greyed skip shows: where the rest are.
    const char* saysWhere;
};

void PrintTo(const TPiecesMissingRow& row, std::ostream* out) { *out << row.name; }

const TPiecesMissingRow kPiecesMissing[] = {
    {"TheLaunchWithItsFrameAlone", EScreen::VillageLandingStage, "SkipLSBoat", "SkipLSBoatDisabled", kBoatStage,
     [](SkipScreen& s) { s.Carry("ship_bone"); }, [](SkipScreen&) {}, "village_LS_ship_body_first_storehouse_merchant"},
    {"TheScaleWithTwoObjects",
     EScreen::MuseumScale,
     "SkipBtn",
     "SkipBtnDisabled",
     {},
     [](SkipScreen& s) { LayInTheScalesBar(s, 2); },
     LayAnObjectOnTheScale,
     nullptr},
};

class PiecesMissing : public SkipScreen, public ::testing::WithParamInterface<TPiecesMissingRow> {};

// Its button never lights; its skip run all the same (by the developer's
// key, or the mini-game bar) changes nothing; the launch's greyed skip,
// clicked, names the places that still hold her parts.
TEST_P(PiecesMissing, TheSkipIsNotOffered)
{
    const TPiecesMissingRow& row = GetParam();
    for (const auto& [key, value] : row.keys)
        TGameState::GetInstance()->SetState(key, value);
    row.carry(*this);
    Open(row.screen);
    row.firstMove(*this);
    for (int tick = 0; tick < 2 * TSkipButton::kDelayTicks; ++tick) {
        CloseBoxes();
        ASSERT_FALSE(Lit(row.skip)) << "tick " << tick;
        Tick();
    }
    ASSERT_TRUE(Lit(row.twin));

    const auto before = Progress(EScreen::MainMenu);
    CGameScenario* scenario = Game().GetActualScenario();
    ASSERT_TRUE(scenario && scenario->mSkipCallback);
    scenario->mSkipCallback(scenario->mSkipContext);
    for (int tick = 0; tick < 10; ++tick)
        Tick();
    EXPECT_EQ(TopModalName(), "GameScreen");
    EXPECT_TRUE(Changes(before, Progress(EScreen::MainMenu)).empty());

    if (!row.saysWhere)
        return;
    ClickAt(CentreOf(FindInTopModal(row.twin)));
    Tick(CBoxGuard::kSettleMilliseconds);
    const std::string words = LabelText(row.saysWhere).CStr();
    EXPECT_EQ(TopWords().substr(0, 40), words.substr(0, 40));
}

INSTANTIATE_TEST_SUITE_P(EachSkipOfPiecesFromElsewhere, PiecesMissing, ::testing::ValuesIn(kPiecesMissing),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
