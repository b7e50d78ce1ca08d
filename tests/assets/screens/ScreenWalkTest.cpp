// The game's screens, from the screen table, as the game opens them: from a new game, each id
// made the actual screen and its script swapped into the game's screen, as
// the maps do. Each builds its window types without a script error and
// draws its own picture; 10020, which has no script, leaves the screen as
// it was. Each also builds on a scratch window while a preload runs, and a
// few are kept as golden pictures (a quarter of the size).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/app/GameRegistration.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/host/graphics/support/GoldenImage.h"

namespace {

// The game's window types a screen builds, in the order its script names them.
std::vector<std::string> ExpectedTypes(const TScreenRow& screen)
{
    switch (screen.kind) {
    case TScreenKind::Location:
        return {screen.windowType, "GameMenu", "InventoryWindow", "ItemListPage", "particleWindow"};
    case TScreenKind::Puzzle:
    case TScreenKind::MiniGame:
        return {screen.windowType, "MiniGameMenu", "particleWindow"};
    case TScreenKind::Menu:
        // Its pages (a new player with the name field, the player list,
        // the options, the instructions) are named inside the menu's
        // table, so before it.
        return {"TextEdit", "NewgameWindow", "ChoosePlayerWindow", "OptionsWindow", "InstructionWindow",
                screen.windowType};
    case TScreenKind::Finale:
        return {screen.windowType, "particleWindow"};
    case TScreenKind::Map:
        break;
    }
    return {screen.windowType};
}

bool HasBars(const TScreenRow& screen) { return screen.kind != TScreenKind::Menu && screen.kind != TScreenKind::Map; }

class ScreenWalk : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        // Each window type a script names, and the scenario id its table gives.
        Run("gCreated = '' "
            "function Creating( name, t ) "
            "  gCreated = gCreated .. name .. ' ' "
            "  if t.scenarioID then gScenarioID = t.scenarioID end "
            "end");
        for (const TWindowType& type : GameWindowTypes())
            mGameTypes.insert(type.name);
    }

    // The game's window types named since the last call.
    std::vector<std::string> CreatedGameTypes()
    {
        std::istringstream names(Global("gCreated"));
        Run("gCreated = ''");
        std::vector<std::string> types;
        for (std::string name; names >> name;)
            if (mGameTypes.count(name))
                types.push_back(name);
        return types;
    }

    static constexpr int kPlayAreaPixels = (kWidth - 192) * 660;

    // The pixels of the frame's play area (right of the scenes' item list,
    // above the mini-games' bar) that differ from the picture's, but for
    // those of the window laid over it.
    static int DifferingPlayAreaPixels(const TArgbImage& frame, const TArgbImage& picture,
                                       const std::vector<TRect>& laidOver)
    {
        const auto isLaidOver = [&](const TPoint& point) {
            return std::any_of(laidOver.begin(), laidOver.end(), [&](const TRect& rect) { return rect.Contains(point); });
        };
        if (picture.width != kWidth || picture.height != kHeight)
            return -1;
        int differing = 0;
        for (int y = 0; y < 660; ++y)
            for (int x = 192; x < kWidth; ++x)
                for (int shift = 0; shift < 24 && !isLaidOver(TPoint(x, y)); shift += 8)
                    if (std::abs(int((frame.At(x, y) >> shift) & 0xFF) - int((picture.At(x, y) >> shift) & 0xFF)) > 2) {
                        ++differing;
                        break;
                    }
        return differing;
    }

    std::set<std::string> mGameTypes;
};

TEST_F(ScreenWalk, EachScreenBuildsItsWindowsOverItsOwnPicture)
{
    TArgbImage previous;
    for (const TScreenRow& screen : ScreenRows()) {
        SCOPED_TRACE(screen.id);
        const size_t logLength = Log().size();
        TModalWindow* top = Manager().GetTopModal();
        ASSERT_NE(top, nullptr);
        const std::list<TWindow*> before = top->GetChildren();
        Run("gScenarioID = nil");
        // The landing stage and the research area move the story's chapter
        // on; the travel map is walked in the museum's, over its own picture.
        if (TGameState* state = TGameState::GetInstance())
            state->SetState("ChapterID", "1");
        const TString script = Game().SetActualScreen(screen.id);
        Game().SwapMapScreen(script);
        EXPECT_EQ(Game().GetActualScreen(), screen.id);
        // The game's screen stays open under every screen.
        ASSERT_EQ(Manager().GetTopModal(), top);
        EXPECT_STREQ(top->GetName().CStr(), "GameScreen");
        EXPECT_EQ(ScriptErrorsSince(logLength), std::vector<std::string>());
        const TArgbImage frame = DrawScreen();
        if (!screen.windowType) {
            EXPECT_STREQ(script.CStr(), "");
            EXPECT_EQ(top->GetChildren(), before);
            EXPECT_EQ(frame.pixels, previous.pixels);
            continue;
        }
        EXPECT_EQ(CreatedGameTypes(), ExpectedTypes(screen));
        if (screen.kind == TScreenKind::Location) {
            EXPECT_EQ(Global("gScenarioID"), std::to_string(screen.id));
        }
        if (HasBars(screen)) {
            // The window built last is the first child, drawn over the others.
            ASSERT_FALSE(top->GetChildren().empty());
            EXPECT_STREQ(top->GetChildren().front()->GetName().CStr(), "particleWindow");
        }
        // A scene draws its findable items, animations and foreground over
        // its picture, a puzzle or a mini-game its pieces and its skip
        // button: most of its play area still shows the picture. A map
        // shows its picture, but for the museum plan's way to the chapter
        // map, the town's slip laid over it, and the plan's mark on the dark
        // room.
        EXPECT_STREQ(script.CStr(), screen.script);
        std::vector<TRect> laidOver;
        for (const char* name : {"ChapterMap", "DarkRoomUnknown", "DarkRoomNamed"})
            if (const TWindow* window = top->FindChild(name))
                laidOver.push_back(window->GetScreenRect());
        const int differing = DifferingPlayAreaPixels(frame, BuiltPicture(screen.Picture()), laidOver);
        EXPECT_GE(differing, 0);
        if (screen.kind == TScreenKind::Location || screen.kind == TScreenKind::Puzzle ||
            screen.kind == TScreenKind::MiniGame || screen.kind == TScreenKind::Finale)
            EXPECT_LT(differing, kPlayAreaPixels / 4);
        else
            EXPECT_EQ(differing, 0);
        previous = frame;
    }
}

TEST_F(ScreenWalk, EachScreenBuildsOnAScratchWindowWhileAPreloadRuns)
{
    TModalWindow* top = Manager().GetTopModal();
    ASSERT_NE(top, nullptr);
    const std::list<TWindow*> before = top->GetChildren();
    for (const TScreenRow& screen : ScreenRows()) {
        if (!screen.windowType)
            continue;
        SCOPED_TRACE(screen.id);
        const TString script = Game().SetActualScreen(screen.id);
        Game().SetActualScreen(-1);
        const size_t logLength = Log().size();
        auto scratch = std::make_unique<TModalWindow>();
        Game().BeginBusy();
        EXPECT_TRUE(Manager().RunScript(scratch.get(), script));
        Game().EndBusy();
        EXPECT_EQ(ScriptErrorsSince(logLength), std::vector<std::string>());
        EXPECT_EQ(CreatedGameTypes(), ExpectedTypes(screen));
        EXPECT_EQ(Game().GetActualScreen(), -1);
        EXPECT_EQ(Manager().GetTopModal(), top);
        EXPECT_EQ(top->GetChildren(), before);
    }
}

class GoldenScreens : public ScreenWalk {};

TEST_F(GoldenScreens, TheMenuASceneAMiniGameAndTheMuseumMap)
{
    for (int32_t id : {-1, 10001, 20001, 30002}) {
        SCOPED_TRACE(id);
        Game().SwapMapScreen(Game().SetActualScreen(id));
        ExpectGolden("screen_" + FindScreenRow(id)->Name(), Shrunk(DrawScreen(), 4), 3);
    }
}

}  // namespace
