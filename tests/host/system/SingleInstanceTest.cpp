#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/system/FakeSingleInstance.h"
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
    TLinuxSingleInstance missing(temp.Path() + "/no/such/folder");
    EXPECT_EQ(missing.TryAcquire(kName), EInstanceResult::Failed);
}

TEST(SingleInstanceTest, FakeProcessesShareOneRegistry)
{
    auto first = std::make_unique<TFakeSingleInstance>();
    TFakeSingleInstance second(first->Registry());
    EXPECT_EQ(first->TryAcquire(kName), EInstanceResult::Acquired);
    EXPECT_EQ(second.TryAcquire(kName), EInstanceResult::AlreadyRunning);
    first.reset();  // the first process ends
    EXPECT_EQ(second.TryAcquire(kName), EInstanceResult::Acquired);
    second.Registry()->failing = true;
    EXPECT_EQ(second.TryAcquire("x"), EInstanceResult::Failed);
}

}  // namespace
