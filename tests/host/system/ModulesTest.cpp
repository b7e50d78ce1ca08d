/*
 * Checks how modules are found, loaded and asked for their exports. The Linux side turns Windows
 * names into shared object paths and loads a real test module; the fake hands out registered
 * function pointers and keeps counts. In both, a miss is a null pointer.
 */
#include <gtest/gtest.h>

#include "host/system/FakeModules.h"
#include "host/system/LinuxModules.h"

namespace {

// Only its address is used: it is compared with what GetExport returns, and never called.
int FakeCollate(const char*, const char*) { return 0; }

TEST(ModulesTest, WindowsNamesMapToSharedObjectsInTheProgramFolder)
{
    TLinuxModules modules("/opt/game");
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"qzlocale.dll", "/opt/game/qzlocale.so"},
        {"QZHarness.DLL", "/opt/game/QZHarness.so"},
        {"modules\\state.qzmod", "modules/state.qzmod"},
        {"/opt/game/x.qzmod", "/opt/game/x.qzmod"},
    };
    // A ".dll" ending in either case becomes ".so" and gets the folder in front. Other endings
    // stay, as "modules\state.qzmod" shows: its backslash turns into a slash and no folder is
    // added.
    for (const Case& c : cases)
        EXPECT_EQ(modules.SharedObjectPath(c.name), c.file) << c.name;
}

TEST(ModulesTest, LinuxModuleLoadsAndExports)
{
    TLinuxModules modules(TW_TEST_MODULE_DIR);
    void* module = modules.Load("TestModule.dll");  // found without regard to case
    ASSERT_NE(module, nullptr);
    auto answer = reinterpret_cast<int (*)()>(modules.GetExport(module, "TestAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(modules.GetExport(module, "NoSuchExport"), nullptr);
    modules.Free(module);

    // A module that is not there, an empty name and a null handle must each give null.
    EXPECT_EQ(modules.Load("qzlocale.dll"), nullptr);
    EXPECT_EQ(modules.Load(""), nullptr);
    EXPECT_EQ(modules.GetExport(nullptr, "TestAnswer"), nullptr);
}

TEST(ModulesTest, FakeModulesAreFoundByFileName)
{
    TFakeModules modules;
    modules.Register("qzlocale.dll", {{"qzCollate", reinterpret_cast<void*>(&FakeCollate)}});

    // The fake compares the file name alone and ignores case, so neither the folder nor the
    // capitals matter.
    void* module = modules.Load("/opt/game/QZLOCALE.DLL");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(modules.GetExport(module, "qzCollate"), reinterpret_cast<void*>(&FakeCollate));
    EXPECT_EQ(modules.GetExport(module, "other"), nullptr);
    EXPECT_EQ(modules.OpenCount(), 1);
    modules.Free(module);
    EXPECT_EQ(modules.OpenCount(), 0);

    EXPECT_EQ(modules.Load("qzHarness.dll"), nullptr);
    // Failed loads count too: one hit and one miss make 2, and the path is recorded as it was
    // asked for.
    EXPECT_EQ(modules.LoadCount(), 2);
    EXPECT_EQ(modules.LoadedPaths().back(), "qzHarness.dll");
    modules.Unregister("qzlocale.dll");
    EXPECT_EQ(modules.Load("qzlocale.dll"), nullptr);
}

}  // namespace
