// The screen catalogue against the game's screen table, and the window
// types after the game's full registration: every screen's type makes its
// own class.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/windows/WindowManager.h"
#include "game/app/GameRegistration.h"
#include "game/app/ScreenCatalogue.h"
#include "game/shell/GameMain.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

class ScreenCatalogue : public ShellFixture {};

TEST_F(ScreenCatalogue, HoldsEveryScreenOfTheScreenTableOnce)
{
    StartShell();
    std::set<int32_t> ids;
    for (const TScreenEntry& screen : GetScreenCatalogue()) {
        SCOPED_TRACE(screen.id);
        EXPECT_TRUE(ids.insert(screen.id).second) << "twice";
        EXPECT_EQ(FindScreenEntry(screen.id), &screen);
        // A screen with a window type has a script that builds it, and the
        // other way round.
        EXPECT_EQ(screen.windowType != nullptr, !screen.Script().empty());
        EXPECT_EQ(screen.creator != nullptr, screen.windowType != nullptr);
    }
    int scripted = 0;
    for (int32_t id = -1; id <= 30002; ++id) {
        if (Game().GetScreenScript(id).Length() == 0)
            continue;
        ++scripted;
        EXPECT_TRUE(ids.count(id)) << "screen " << id << " is not in the catalogue";
    }
    EXPECT_EQ(scripted, 43);
    EXPECT_EQ(FindScreenEntry(12345), nullptr);
    const TScreenEntry* store = FindScreenEntry(10007);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Name(), "storageroom");
    EXPECT_EQ(store->Picture(), "images/backgrounds/storageroom/storageroom.png");
    EXPECT_EQ(FindScreenEntry(10020)->Picture(), "");
}

TEST_F(ScreenCatalogue, EveryScreenTypeMakesItsOwnClass)
{
    StartShell();
    RegisterGameWindowTypes(Manager(), Game(), Profiles());
    TWindow* root = Manager().GetRootWindow();
    std::set<std::string> classes;
    for (const TScreenEntry& screen : GetScreenCatalogue()) {
        if (!screen.windowType)
            continue;
        SCOPED_TRACE(screen.windowType);
        Manager().DoLuaString(root, (std::string(screen.windowType) + "{ name = 'probe' }()").c_str());
        TWindow* window = root->FindChild("probe");
        ASSERT_NE(window, nullptr);
        // A class of its own for each screen: not a plain window, which a
        // type without its class would make, nor another screen's.
        EXPECT_STRNE(window->GetClassName(), "TWindow");
        EXPECT_TRUE(classes.insert(window->GetClassName()).second) << window->GetClassName() << " twice";
        Manager().DestroyWindow(window);
        Manager().DeleteDeadWindows();
    }
    EXPECT_EQ(classes.size(), 43u);
}

}  // namespace
