// Every screen that offers Skip, opened as the game opens it with its task
// before the player: once the player's first move has lit the skip, the
// skip pressed greys it at once, and it stays grey while the end plays out
// (a boat standing built, a door sliding open, pieces gliding home, found
// things fading in) up to the words that end the task; a counter of what
// is left reads none by then. Every screen of the screen table with a skip
// button is in the table.

#include <functional>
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
#include "game/app/ScreenCatalogue.h"
#include "game/dialogs/BoxGuard.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/house/ProfPuzzleWindow.h"
#include "game/scenes/museum/GridPuzzleWindow.h"
#include "game/scenes/museum/ScaleModel.h"
#include "game/scenes/village/BoatEngine.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "host/window/WinConstants.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

class SkipScreen;

struct TSkipRow {
    const char* name;
    EScreen screen;
    // The lit button; its greyed twin is another window, or none.
    const char* skip;
    // The game's state that puts the task before the player.
    std::vector<std::pair<const char*, const char*>> keys;
    // What the player carries in, before the screen opens.
    std::function<void(SkipScreen&)> carry;
    // The player's first move, which starts the skip's countdown.
    std::function<void(SkipScreen&)> firstMove;
    // The text that counts what is left, when the screen has one.
    const char* counter = nullptr;
};

class SkipScreen : public GameScreenFixture {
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

const std::vector<std::pair<const char*, const char*>> kBoatStage = {
    {"VillagePHFinished", "1"}, {"VillageLSFirstDialog", "1"}, {"VillageLSSecondDialog", "1"}};

const TSkipRow kSkipScreens[] = {
    {"ProfSafe", EScreen::ProfSafe, "SkipProfSafe", {}, {}, [](SkipScreen& s) { s.ClickAt(s.SpriteAt("t0")); }},
    {"ProfPuzzle",
     EScreen::ProfPuzzle,
     "SkipProfPuzzle",
     {},
     {},
     [](SkipScreen& s) {
         const CProfPuzzleWindow* letter = s.Screen<CProfPuzzleWindow>();
         ASSERT_NE(letter, nullptr);
         s.ClickUntilArmed({letter->Board().Scrap(0).trayCentre, TPoint(150, 700)});
     }},
    {"MuseumMapPuzzle",
     EScreen::MuseumMapPuzzle,
     "SkipMPuzzle",
     {},
     {},
     [](SkipScreen& s) { s.ClickAt(GridPieces(s).at(0)); }},
    {"FerrandArm",
     EScreen::FerrandArm,
     "SkipFerrandArm",
     {},
     [](SkipScreen& s) {
         s.Carry("tapadokorong");
         s.Carry("uvegvago");
     },
     [](SkipScreen&) {}},
    {"DarkRoomPuzzle",
     EScreen::DarkRoomPuzzle,
     "SkipDrPuzzle",
     {},
     {},
     [](SkipScreen& s) { s.ClickUntilArmed(GridPieces(s)); }},
    {"MuseumScale",
     EScreen::MuseumScale,
     "SkipBtn",
     {},
     [](SkipScreen& s) {
         for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
             auto item = std::make_unique<CGameItem>();
             item->name = ScaleModel::ItemName(kind);
             item->miniSlot = ScreenId(EScreen::MuseumScale);
             s.Game().AppendMiniInventoryItem(std::move(item));
         }
     },
     [](SkipScreen& s) {
         s.Game().SetSelectedMiniInventoryIndex(0);
         s.ClickAt(s.SpriteAt("leftpan"));
     }},
    {"ProfBag",
     EScreen::ProfBag,
     "SkipProfLock",
     {{"ProfBagFound", "1"}},
     {},
     [](SkipScreen& s) {
         s.ClickUntilArmed({s.SpriteAt("w0d0"), s.SpriteAt("w1d0"), s.SpriteAt("w2d0")});
     }},
    {"ElbibRestaurator",
     EScreen::ElbibRestaurator,
     "SkipRest",
     {},
     [](SkipScreen& s) { s.Carry("restorer_blade"); },
     [](SkipScreen& s) {
         s.Game().SetSelectedInventoryIndex(0);
         s.Tick();
         s.ClickAt(s.SpriteAt("grime"));
     }},
    {"IxtlacoyaMiniGame",
     EScreen::IxtlacoyaMiniGame,
     "SkipIxtlacoyaMini",
     {},
     {},
     [](SkipScreen& s) { s.CarryAway("scrap1"); },
     "itemleft"},
    {"VillageLandingStage", EScreen::VillageLandingStage, "SkipLSBoat", kBoatStage, {}, [](SkipScreen&) {}},
    {"BoatEngine",
     EScreen::BoatEngine,
     "SkipBE",
     {},
     {},
     [](SkipScreen& s) {
         std::vector<TPoint> points;
         if (const CBoatEngine* engine = s.Screen<CBoatEngine>())
             for (const CBoatConnector& connector : engine->Connectors())
                 points.emplace_back(int32_t(connector.Centre().x), int32_t(connector.Centre().y));
         s.ClickUntilArmed(points);
     }},
    {"CardPuzzle",
     EScreen::CardPuzzle,
     "SkipBtn",
     {},
     {},
     [](SkipScreen& s) {
         s.Game().SetSelectedMiniInventoryIndex(0);
         s.ClickAt(TPoint(500, 300));
     }},
    {"EarthTempleDoor",
     EScreen::EarthTempleDoor,
     "SkipWaterTempleDoor",
     {},
     {},
     [](SkipScreen& s) { s.CarryAway("leaf"); }},
    {"FireTempleDoor",
     EScreen::FireTempleDoor,
     "SkipWaterTempleDoor",
     {},
     {},
     [](SkipScreen& s) { s.CarryAway("flame"); }},
    {"AirTempleDoor",
     EScreen::AirTempleDoor,
     "SkipWaterTempleDoor",
     {},
     {},
     [](SkipScreen& s) { s.CarryAway("feather"); }},
    {"WaterTempleDoor",
     EScreen::WaterTempleDoor,
     "SkipWaterTempleDoor",
     {},
     {},
     [](SkipScreen& s) { s.CarryAway("wave"); }},
    {"EarthTempleOltarMini",
     EScreen::EarthTempleOltarMini,
     "SkipWaterTempleDoor",
     {},
     {},
     [](SkipScreen& s) { s.CarryAway("leaf1"); }},
    {"WaterTempleOltarMini",
     EScreen::WaterTempleOltarMini,
     "SkipWaterTempleDoor",
     {},
     {},
     [](SkipScreen& s) { s.ClickAt(s.SpriteAt("dial0")); }},
    {"FireTempleOltarMini",
     EScreen::FireTempleOltarMini,
     "SkipWaterTempleDoor",
     {},
     {},
     [](SkipScreen& s) { s.ClickAt(s.CentreOf(s.FindInTopModal("RowLeft0"))); }},
    {"AirTempleOltarMini",
     EScreen::AirTempleOltarMini,
     "SkipWaterTempleDoor",
     {},
     {},
     [](SkipScreen& s) { s.CarryAway("feather1"); }},
    {"MainTempleOltar",
     EScreen::MainTempleOltar,
     "SkipWaterTempleDoor",
     {},
     {},
     [](SkipScreen& s) { s.CarryAway("fire"); }},
};

void PrintTo(const TSkipRow& row, std::ostream* out) { *out << row.name; }

class SkipScreens : public SkipScreen, public ::testing::WithParamInterface<TSkipRow> {};

TEST_P(SkipScreens, TheSkipGoesGreyTheMomentItsTaskIsDoneAndItsWordsAgreeWithTheCounter)
{
    const TSkipRow& row = GetParam();
    for (const auto& [key, value] : row.keys)
        TGameState::GetInstance()->SetState(key, value);
    if (row.carry)
        row.carry(*this);
    Open(row.screen);
    row.firstMove(*this);
    ASSERT_FALSE(HasFatalFailure());
    // The museum plan's skip fills a bar of its own for some 1000 ticks.
    ASSERT_TRUE(TickUntil(
        [&] {
            CloseBoxes();
            return Lit(row.skip);
        },
        1100))
        << "the skip never lit";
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
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, SkipScreens, ::testing::ValuesIn(kSkipScreens),
                         [](const ::testing::TestParamInfo<TSkipRow>& info) { return std::string(info.param.name); });

// The screens with a skip: every puzzle window has one, and any other
// screen that hooks one into its scene, opened on a new game, has one too.
// They are the table's.
TEST_F(SkipScreen, EveryScreenWithASkipIsInTheTable)
{
    std::set<int32_t> listed;
    for (const TSkipRow& row : kSkipScreens)
        listed.insert(ScreenId(row.screen));
    std::set<int32_t> withSkip;
    for (const TScreenClass& screen : ScreenClasses()) {
        const std::unique_ptr<TWindow> window(screen.creator());
        if (window->IsKindOf(CPuzzleSceneWindow::ClassId()))
            withSkip.insert(ScreenId(screen.screen));
    }
    for (const TScreenRow& screen : ScreenRows()) {
        if (!screen.script || screen.kind == TScreenKind::Menu || screen.kind == TScreenKind::Map)
            continue;
        SwitchTo(screen.id);
        Tick();
        const CGameScenario* scenario = Game().GetActualScenario();
        if (Game().GetActualScreen() == screen.id && scenario && scenario->mSkipCallback)
            withSkip.insert(screen.id);
    }
    EXPECT_EQ(withSkip, listed);
}

}  // namespace
