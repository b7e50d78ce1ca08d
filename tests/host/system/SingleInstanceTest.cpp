#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "host/system/FakeSingleInstance.h"
#include "host/system/HostServices.h"
#include "host/system/LinuxSingleInstance.h"
#include "host/system/TempFolder.h"
#include "tests/host/system/support/FileHelpers.h"

namespace {

namespace fs = std::filesystem;

TEST(SingleInstanceTest, SecondClaimSeesTheFirst)
{
    TTempFolder temp;
    const std::string game = temp.Path() + "/game", other = temp.Path() + "/other";
    TLinuxSingleInstance first, second;
    EXPECT_EQ(first.TryAcquire(game), EInstanceResult::Acquired);
    EXPECT_EQ(second.TryAcquire(game), EInstanceResult::AlreadyRunning);
    EXPECT_EQ(first.TryAcquire(game), EInstanceResult::AlreadyRunning);
    EXPECT_EQ(second.TryAcquire(other), EInstanceResult::Acquired);
    first.Release(game);
    EXPECT_EQ(second.TryAcquire(game), EInstanceResult::Acquired);
}

// Every path that leads to the folder leads to its claim: a link to it, to a
// folder above it, "." and "..", a final "/".
TEST(SingleInstanceTest, EveryPathToTheFolderFindsItsClaim)
{
    TTempFolder temp;
    const std::string game = temp.Path() + "/data/Kobrel/Tarnwick Trail";
    fs::create_directories(game);
    fs::create_directory_symlink(temp.Path() + "/data", temp.Path() + "/linked-data");
    fs::create_directories(temp.Path() + "/other-data");
    fs::create_directory_symlink(temp.Path() + "/data/Kobrel", temp.Path() + "/other-data/Kobrel");
    fs::create_directory_symlink(game, temp.Path() + "/game-link");
    TLinuxSingleInstance holder;
    ASSERT_EQ(holder.TryAcquire(game), EInstanceResult::Acquired);
    for (const std::string& path :
         {temp.Path() + "/linked-data/Kobrel/Tarnwick Trail", temp.Path() + "/other-data/Kobrel/Tarnwick Trail",
          temp.Path() + "/game-link/", temp.Path() + "/data/./Kobrel/../Kobrel/Tarnwick Trail//"}) {
        SCOPED_TRACE(path);
        TLinuxSingleInstance second;
        EXPECT_EQ(second.TryAcquire(path), EInstanceResult::AlreadyRunning);
        EXPECT_EQ(TLinuxSingleInstance::LockPath(path), game + "/instance.lock");
    }
    holder.Release(temp.Path() + "/game-link");
    EXPECT_FALSE(fs::exists(game + "/instance.lock")) << "released by another path to it";
}

TEST(SingleInstanceTest, ClaimEndsWithTheProcess)
{
    TTempFolder temp;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TLinuxSingleInstance instance;
        char result = instance.TryAcquire(temp.Path()) == EInstanceResult::Acquired ? 'y' : 'n';
        if (write(ready[1], &result, 1) != 1)
            _exit(2);
        pause();  // held until killed
        _exit(0);
    }
    char result = 0;
    ASSERT_EQ(read(ready[0], &result, 1), 1);
    EXPECT_EQ(result, 'y');

    TLinuxSingleInstance parent;
    EXPECT_EQ(parent.TryAcquire(temp.Path()), EInstanceResult::AlreadyRunning);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(fs::exists(TLinuxSingleInstance::LockPath(temp.Path()))) << "left by the killed holder";
    EXPECT_EQ(parent.TryAcquire(temp.Path()), EInstanceResult::Acquired);
    close(ready[0]);
    close(ready[1]);
}

// The lock file lies in the claimed folder (made when missing) while the
// claim is held, and goes with it, by a release or with its holder.
TEST(SingleInstanceTest, TheLockFileLiesInTheFolderWhileItIsHeld)
{
    TTempFolder temp;
    const std::string game = temp.Path() + "/not/yet/made";
    {
        TLinuxSingleInstance instance;
        ASSERT_EQ(instance.TryAcquire(game), EInstanceResult::Acquired);
        EXPECT_TRUE(fs::exists(game + "/instance.lock"));
        instance.Release(game);
        EXPECT_FALSE(fs::exists(game + "/instance.lock"));
        ASSERT_EQ(instance.TryAcquire(game), EInstanceResult::Acquired);
    }
    EXPECT_TRUE(fs::is_empty(game)) << "the holder's end takes its lock file";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(temp.Path()))
        EXPECT_TRUE(entry.is_directory()) << entry.path() << " stayed";

    std::ofstream(temp.Path() + "/plain") << "a file, not a folder";
    TLinuxSingleInstance instance;
    EXPECT_EQ(instance.TryAcquire(temp.Path() + "/plain/folder"), EInstanceResult::Failed);
    EXPECT_EQ(instance.TryAcquire(""), EInstanceResult::Failed);
}

// Whatever stands at the lock's name and is not the lock would leave the
// claim unmade and let a second copy run beside the first: it is cleared
// away (a link alone, never its target) and the lock made anew, which the
// next copy finds held. A link at the call's name is not written through
// either.
TEST(SingleInstanceTest, WhatIsAtTheLocksNameIsClearedAndTheLockMadeAnew)
{
    TTempFolder temp;
    const std::string game = temp.Path() + "/game", outside = temp.Path() + "/outside";
    const std::string lock = game + "/instance.lock", nowhere = temp.Path() + "/nowhere";
    fs::create_directories(game);
    fs::create_directories(temp.Path() + "/folder");
    const struct {
        const char* kind;
        std::function<void()> plant;
    } cases[] = {
        {"a link to a file outside", [&] { fs::create_symlink(outside, lock); }},
        {"a link to nowhere", [&] { fs::create_symlink(nowhere, lock); }},
        {"a link to a folder", [&] { fs::create_directory_symlink(temp.Path() + "/folder", lock); }},
        {"a link loop", [&] { fs::create_symlink(lock, lock); }},
        {"a hard link to a file outside", [&] { fs::create_hard_link(outside, lock); }},
        {"an empty folder", [&] { fs::create_directory(lock); }},
        {"a folder with a file", [&] { fs::create_directories(lock + "/kept"); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::ofstream(outside) << "outside";
        c.plant();
        TLinuxSingleInstance first, second(100);
        EXPECT_EQ(first.TryAcquire(game), EInstanceResult::Acquired);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
        EXPECT_EQ(second.TryAcquire(game), EInstanceResult::AlreadyRunning);

        const std::string call = TLinuxSingleInstance::CallPath(game);
        fs::create_symlink(outside, call);
        EXPECT_FALSE(second.CallHolder(game)) << "the holder never looks";
        EXPECT_FALSE(fs::exists(fs::symlink_status(call)));
        EXPECT_EQ(ReadRaw(outside), "outside");
        EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
        EXPECT_TRUE(fs::is_empty(temp.Path() + "/folder"));
        first.Release(game);
        fs::remove_all(game + "/instance.lock.aside");
    }
}

// Copies that start and end all the time never run two at once: a copy
// whose lock lands on a file its holder removed as it ended does not take it
// for the claim, while another copy locks the file made in its place.
TEST(SingleInstanceTest, CopiesComingAndGoingNeverRunTwoAtOnce)
{
    TTempFolder temp;
    std::atomic<int> holders{0}, overlaps{0}, claims{0};
    std::vector<std::thread> copies;
    for (int copy = 0; copy < 4; ++copy) {
        copies.emplace_back([&] {
            for (int start = 0; start < 1000; ++start) {
                TLinuxSingleInstance instance;
                if (instance.TryAcquire(temp.Path()) != EInstanceResult::Acquired)
                    continue;
                ++claims;
                if (++holders > 1)
                    ++overlaps;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                --holders;
            }
        });
    }
    for (std::thread& copy : copies)
        copy.join();
    EXPECT_GT(claims, 0);
    EXPECT_EQ(overlaps, 0);
}

// Two copies of one user share the claim whatever their sessions' runtime
// folders: it lies in the claimed folder.
TEST(SingleInstanceTest, CopiesWithTheirOwnRuntimeFoldersSeeEachOther)
{
    TTempFolder temp;
    const std::optional<std::string> saved =
        getenv("XDG_RUNTIME_DIR") ? std::optional<std::string>(getenv("XDG_RUNTIME_DIR")) : std::nullopt;
    setenv("XDG_RUNTIME_DIR", (temp.Path() + "/run1").c_str(), 1);
    std::unique_ptr<THostServices> first = THostServices::CreateLinux();
    setenv("XDG_RUNTIME_DIR", (temp.Path() + "/run2").c_str(), 1);
    std::unique_ptr<THostServices> second = THostServices::CreateLinux();
    saved ? setenv("XDG_RUNTIME_DIR", saved->c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");

    const std::string game = temp.Path() + "/data/game";
    EXPECT_EQ(first->instance->TryAcquire(game), EInstanceResult::Acquired);
    EXPECT_EQ(second->instance->TryAcquire(game), EInstanceResult::AlreadyRunning);
    EXPECT_TRUE(fs::exists(game + "/instance.lock"));
}

// A copy that finds the folder claimed calls the holder, which takes the
// call at its next look; a call nobody takes is withdrawn after the wait.
TEST(SingleInstanceTest, TheHolderTakesACallOnce)
{
    TTempFolder temp;
    const std::string game = temp.Path();
    TLinuxSingleInstance holder, caller(300);
    ASSERT_EQ(holder.TryAcquire(game), EInstanceResult::Acquired);
    EXPECT_FALSE(holder.TakeCall(game));

    std::atomic<bool> taken{false};
    std::thread looking([&] {
        while (!taken)
            taken = holder.TakeCall(game);
    });
    EXPECT_TRUE(caller.CallHolder(game));
    looking.join();
    EXPECT_FALSE(holder.TakeCall(game));

    EXPECT_FALSE(caller.CallHolder(game));
    EXPECT_FALSE(fs::exists(TLinuxSingleInstance::CallPath(game)));
    EXPECT_FALSE(holder.TakeCall(game));
    EXPECT_FALSE(caller.TakeCall(game)) << "only the holder takes calls";
    EXPECT_FALSE(caller.CallHolder(game + "/missing"));
}

TEST(SingleInstanceTest, FakeProcessesShareOneRegistry)
{
    TTempFolder temp;
    const std::string game = temp.Path() + "/game";
    fs::create_directories(game);
    fs::create_directory_symlink(game, temp.Path() + "/link");
    auto first = std::make_unique<TFakeSingleInstance>();
    TFakeSingleInstance second(first->Registry());
    EXPECT_EQ(first->TryAcquire(game), EInstanceResult::Acquired);
    EXPECT_EQ(second.TryAcquire(game), EInstanceResult::AlreadyRunning);
    EXPECT_EQ(second.TryAcquire(temp.Path() + "/link/"), EInstanceResult::AlreadyRunning);
    first.reset();  // the first process ends
    EXPECT_EQ(second.TryAcquire(game), EInstanceResult::Acquired);
    TFakeSingleInstance third(second.Registry());
    EXPECT_TRUE(third.CallHolder(game));
    EXPECT_TRUE(second.TakeCall(game));
    EXPECT_FALSE(second.TakeCall(game));
    second.Registry()->holdersAnswer = false;
    EXPECT_FALSE(third.CallHolder(game));
    EXPECT_FALSE(third.CallHolder("held by nobody"));
    second.Registry()->failing = true;
    EXPECT_EQ(second.TryAcquire("x"), EInstanceResult::Failed);
}

}  // namespace
