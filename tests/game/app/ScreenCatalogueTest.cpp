// The screen catalogue against the screen table, and the window types after
// the game's full registration: every screen's type makes its own class.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/windows/WindowManager.h"
#include "game/app/GameRegistration.h"
#include "game/app/ScreenCatalogue.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

class ScreenCatalogue : public ShellFixture {};

TEST_F(ScreenCatalogue, EveryClassIsOfAScreenWithAWindowTypeAndTheReverse)
{
    std::set<int32_t> classed;
    for (const TScreenClass& screen : ScreenClasses()) {
        const int32_t id = ScreenId(screen.screen);
        SCOPED_TRACE(id);
        EXPECT_TRUE(classed.insert(id).second) << "twice";
        EXPECT_NE(screen.creator, nullptr);
        const TScreenRow* row = FindScreenRow(id);
        ASSERT_NE(row, nullptr) << "not in the screen table";
        EXPECT_NE(row->windowType, nullptr);
    }
    for (const TScreenRow& row : ScreenRows())
        EXPECT_EQ(classed.count(row.id) == 1, row.windowType != nullptr)
            << "the screen's list of its folder: screen " << row.id << " (" << row.Name() << ") has "
            << (row.windowType ? "a window type and no class" : "a class and no window type");
    EXPECT_EQ(ScreenWindowTypes().size(), ScreenClasses().size());
}

TEST_F(ScreenCatalogue, EveryScreenTypeMakesItsOwnClass)
{
    StartShell();
    RegisterGameWindowTypes(Manager(), Game(), Profiles());
    TWindow* root = Manager().GetRootWindow();
    std::set<std::string> classes;
    for (const TScreenRow& screen : ScreenRows()) {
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
    EXPECT_EQ(classes.size(), ScreenClasses().size());
}

}  // namespace
