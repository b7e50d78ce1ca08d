/*
 * Checks the process services on Linux and in the fake: program path, working folder, exit and
 * system metrics. Both are driven through the shared interface where they must agree, as for
 * metrics. Tests that would change or end the test program itself restore the state or run in a
 * child process.
 */
#include <gtest/gtest.h>

#include "host/system/FakeProcess.h"
#include "host/system/LinuxProcess.h"
#include "host/system/TempFolder.h"

namespace {

TEST(ProcessTest, LinuxProcessKnowsItsProgramAndFolder)
{
    TLinuxProcess process;
    std::string program = process.GetModuleFileName();
    ASSERT_FALSE(program.empty());
    EXPECT_NE(program.find("host_system_tests"), std::string::npos);
    // The + 1 keeps the final slash: "/a/b" gives "/a/".
    EXPECT_EQ(process.GetModuleFolder(), program.substr(0, program.rfind('/') + 1));
    // The arguments alone: the program's path, whatever its folders are
    // called, switches nothing on.
    EXPECT_EQ(process.GetCommandLine().find("host_system_tests"), std::string::npos) << process.GetCommandLine();
}

TEST(ProcessTest, LinuxWorkingFolderChanges)
{
    TLinuxProcess process;
    std::string before = process.GetCurrentDirectory();
    TTempFolder temp;
    ASSERT_TRUE(process.SetCurrentDirectory(temp.Path()));
    EXPECT_EQ(process.GetCurrentDirectory(), temp.Path());
    EXPECT_FALSE(process.SetCurrentDirectory(temp.Path() + "/missing"));
    // The working folder belongs to the whole process, so it is put back before the temporary
    // folder goes and other tests run.
    ASSERT_TRUE(process.SetCurrentDirectory(before));
}

TEST(ProcessTest, LinuxExitEndsTheProcessWithTheCode)
{
    TLinuxProcess process;
    // The exit happens in a child process, so the test run survives it; the empty pattern accepts
    // any error output.
    EXPECT_EXIT(process.ExitProcess(3), ::testing::ExitedWithCode(3), "");
}

TEST(ProcessTest, FakeExitIsCaught)
{
    TFakeProcess process;
    try {
        // The fake throws instead of ending the process, so FAIL is reached only if the call
        // returns. The code stays -1, where a real Linux exit status would be cut to 255.
        process.ExitProcess(-1);
        FAIL();
    } catch (const TProcessExit& exit) {
        EXPECT_EQ(exit.code, -1);
    }
    EXPECT_EQ(process.ExitCode(), -1);
}

TEST(ProcessTest, MetricsComeFromTheSourceOnceInstalled)
{
    TLinuxProcess linux;
    TFakeProcess fake;
    for (IProcess* process : {static_cast<IProcess*>(&linux), static_cast<IProcess*>(&fake)}) {
        // With no source installed the screen is 1024 by 768 and the caption height 0.
        EXPECT_EQ(process->GetSystemMetrics(SM_CXSCREEN), 1024);
        EXPECT_EQ(process->GetSystemMetrics(SM_CYSCREEN), 768);
        EXPECT_EQ(process->GetSystemMetrics(SM_CYCAPTION), 0);
        process->SetMetricsSource([](int index) { return index == SM_CXSCREEN ? 1920 : 7; });
        EXPECT_EQ(process->GetSystemMetrics(SM_CXSCREEN), 1920);
        EXPECT_EQ(process->GetSystemMetrics(SM_CXFRAME), 7);
    }
    // A metric set by hand wins over the installed source, which would still answer 7.
    fake.SetMetric(SM_CXFRAME, 4);
    EXPECT_EQ(fake.GetSystemMetrics(SM_CXFRAME), 4);
}

TEST(ProcessTest, FakeWorkingFolderMustExist)
{
    TTempFolder temp;
    TFakeProcess process;
    // The final slash is dropped from the folder reported back.
    ASSERT_TRUE(process.SetCurrentDirectory(temp.Path() + "/"));
    EXPECT_EQ(process.GetCurrentDirectory(), temp.Path());
    EXPECT_FALSE(process.SetCurrentDirectory("missing"));
    // "/" exists, so only the switch can make this call fail; the folder set earlier must remain.
    process.SetChangeDirectoryFails(true);
    EXPECT_FALSE(process.SetCurrentDirectory("/"));
    EXPECT_EQ(process.GetCurrentDirectory(), temp.Path());
}

}  // namespace
