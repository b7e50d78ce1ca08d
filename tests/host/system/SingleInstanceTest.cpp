#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include "host/system/FakeSingleInstance.h"
#include "host/system/HostServices.h"
#include "host/system/LinuxSingleInstance.h"
#include "host/system/TempFolder.h"

namespace {

const std::string kName = "optgamestarnwick_MUTEX";

TEST(SingleInstanceTest, SecondClaimSeesTheFirst)
{
    TTempFolder temp;
    TLinuxSingleInstance first(temp.Path()), second(temp.Path());
    EXPECT_EQ(first.TryAcquire(kName), EInstanceResult::Acquired);
    EXPECT_EQ(second.TryAcquire(kName), EInstanceResult::AlreadyRunning);
    EXPECT_EQ(first.TryAcquire(kName), EInstanceResult::AlreadyRunning);
    EXPECT_EQ(second.TryAcquire("other_MUTEX"), EInstanceResult::Acquired);
    first.Release(kName);
    EXPECT_EQ(second.TryAcquire(kName), EInstanceResult::Acquired);
}

TEST(SingleInstanceTest, ClaimEndsWithTheProcess)
{
    TTempFolder temp;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TLinuxSingleInstance instance(temp.Path());
        char result = instance.TryAcquire(kName) == EInstanceResult::Acquired ? 'y' : 'n';
        if (write(ready[1], &result, 1) != 1)
            _exit(2);
        pause();  // held until killed
        _exit(0);
    }
    char result = 0;
    ASSERT_EQ(read(ready[0], &result, 1), 1);
    EXPECT_EQ(result, 'y');

    TLinuxSingleInstance parent(temp.Path());
    EXPECT_EQ(parent.TryAcquire(kName), EInstanceResult::AlreadyRunning);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(parent.TryAcquire(kName), EInstanceResult::Acquired);
    close(ready[0]);
    close(ready[1]);
}

TEST(SingleInstanceTest, OddNamesMakeSafeLockFiles)
{
    TTempFolder temp;
    TLinuxSingleInstance instance(temp.Path());
    EXPECT_EQ(instance.LockPath("a/b\\c"), temp.Path() + "/a_b_c.lock");
    EXPECT_EQ(instance.TryAcquire(std::string(300, 'x')), EInstanceResult::Acquired);
    TLinuxSingleInstance made(temp.Path() + "/not/yet/made");
    EXPECT_EQ(made.TryAcquire(kName), EInstanceResult::Acquired);
    std::ofstream(temp.Path() + "/plain") << "a file, not a folder";
    TLinuxSingleInstance unmakeable(temp.Path() + "/plain/folder");
    EXPECT_EQ(unmakeable.TryAcquire(kName), EInstanceResult::Failed);
}

// Two copies of one user share the claim whatever their sessions' runtime
// folders: it lies in the user's data folder.
TEST(SingleInstanceTest, CopiesWithTheirOwnRuntimeFoldersSeeEachOther)
{
    TTempFolder temp;
    const char* variables[] = {"XDG_RUNTIME_DIR", "XDG_DATA_HOME"};
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : variables)
        saved[name] = getenv(name) ? std::optional<std::string>(getenv(name)) : std::nullopt;
    setenv("XDG_DATA_HOME", (temp.Path() + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (temp.Path() + "/run1").c_str(), 1);
    std::unique_ptr<THostServices> first = THostServices::CreateLinux();
    setenv("XDG_RUNTIME_DIR", (temp.Path() + "/run2").c_str(), 1);
    std::unique_ptr<THostServices> second = THostServices::CreateLinux();
    for (const auto& [name, value] : saved)
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());

    EXPECT_EQ(first->instance->TryAcquire(kName), EInstanceResult::Acquired);
    EXPECT_EQ(second->instance->TryAcquire(kName), EInstanceResult::AlreadyRunning);
    EXPECT_TRUE(std::filesystem::exists(temp.Path() + "/data/" + kName + ".lock"));
}

// A copy that finds the name taken calls the holder, which takes the call
// at its next look; a call nobody takes is withdrawn after the wait.
TEST(SingleInstanceTest, TheHolderTakesACallOnce)
{
    TTempFolder temp;
    TLinuxSingleInstance holder(temp.Path()), caller(temp.Path(), 300);
    ASSERT_EQ(holder.TryAcquire(kName), EInstanceResult::Acquired);
    EXPECT_FALSE(holder.TakeCall(kName));

    std::atomic<bool> taken{false};
    std::thread looking([&] {
        while (!taken)
            taken = holder.TakeCall(kName);
    });
    EXPECT_TRUE(caller.CallHolder(kName));
    looking.join();
    EXPECT_FALSE(holder.TakeCall(kName));

    EXPECT_FALSE(caller.CallHolder(kName));
    EXPECT_FALSE(std::filesystem::exists(caller.CallPath(kName)));
    EXPECT_FALSE(holder.TakeCall(kName));
    EXPECT_FALSE(caller.TakeCall(kName)) << "only the holder takes calls";
}

TEST(SingleInstanceTest, FakeProcessesShareOneRegistry)
{
    auto first = std::make_unique<TFakeSingleInstance>();
    TFakeSingleInstance second(first->Registry());
    EXPECT_EQ(first->TryAcquire(kName), EInstanceResult::Acquired);
    EXPECT_EQ(second.TryAcquire(kName), EInstanceResult::AlreadyRunning);
    first.reset();  // the first process ends
    EXPECT_EQ(second.TryAcquire(kName), EInstanceResult::Acquired);
    TFakeSingleInstance third(second.Registry());
    EXPECT_TRUE(third.CallHolder(kName));
    EXPECT_TRUE(second.TakeCall(kName));
    EXPECT_FALSE(second.TakeCall(kName));
    second.Registry()->holdersAnswer = false;
    EXPECT_FALSE(third.CallHolder(kName));
    EXPECT_FALSE(third.CallHolder("held by nobody"));
    second.Registry()->failing = true;
    EXPECT_EQ(second.TryAcquire("x"), EInstanceResult::Failed);
}

}  // namespace
