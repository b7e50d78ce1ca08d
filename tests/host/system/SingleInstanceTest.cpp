#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "host/system/FakeSingleInstance.h"
#include "host/system/FileAtName.h"
#include "host/system/HostServices.h"
#include "host/system/LinuxSingleInstance.h"
#include "host/system/TempFolder.h"
#include "tests/host/system/support/FileHelpers.h"
#include "tests/host/system/support/HeardAtNames.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;

// What the folder holds: each name below it with its kind and permissions,
// and a file's bytes.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> listing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        std::string line = entry.path().string() + " " + std::to_string(int(status.type())) + " " +
                           std::to_string(int(status.permissions()));
        if (status.type() == fs::file_type::regular &&
            (status.permissions() & fs::perms::owner_read) != fs::perms::none)
            line += " " + FileContents(entry.path().string());
        listing.push_back(line);
    }
    std::sort(listing.begin(), listing.end());
    return listing;
}

// A call made while the holder looks for calls all the time: true when it got
// through and the holder took it.
bool CallTaken(TLinuxSingleInstance& holder, TLinuxSingleInstance& caller, const std::string& folder)
{
    std::atomic<bool> taken{false}, called{false};
    std::thread looking([&] {
        while (!taken && !called)
            taken = holder.TakeCall(folder);
    });
    const bool through = caller.CallHolder(folder);
    called = true;
    looking.join();
    return through && taken;
}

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
        EXPECT_EQ(TLinuxSingleInstance::CallPath(path), game + "/instance.call");
    }
    holder.Release(temp.Path() + "/game-link");
    TLinuxSingleInstance next;
    EXPECT_EQ(next.TryAcquire(game), EInstanceResult::Acquired) << "released by another path to it";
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
    EXPECT_EQ(parent.TryAcquire(temp.Path()), EInstanceResult::Acquired);
    close(ready[0]);
    close(ready[1]);
}

// The claim writes nothing: the folder, made when missing, stays empty
// while it is held and after. A path that cannot be a folder is no claim.
TEST(SingleInstanceTest, TheClaimWritesNothing)
{
    TTempFolder temp;
    const std::string game = temp.Path() + "/not/yet/made";
    {
        TLinuxSingleInstance instance;
        ASSERT_EQ(instance.TryAcquire(game), EInstanceResult::Acquired);
        EXPECT_TRUE(fs::is_empty(game));
        instance.Release(game);
        ASSERT_EQ(instance.TryAcquire(game), EInstanceResult::Acquired);
    }
    EXPECT_TRUE(fs::is_empty(game));

    std::ofstream(temp.Path() + "/plain") << "a file, not a folder";
    TLinuxSingleInstance instance;
    // The cause is told to the player: it must be the right one.
    for (const std::string& folder : {temp.Path() + "/plain/folder", temp.Path() + "/plain"}) {
        errno = 0;
        EXPECT_EQ(instance.TryAcquire(folder), EInstanceResult::Failed) << folder;
        EXPECT_EQ(errno, ENOTDIR) << folder;
    }
    EXPECT_EQ(instance.TryAcquire(""), EInstanceResult::Failed);
}

// The claim is the folder's own: nothing done to a file in it, before the
// first copy starts or while it runs, lets a second copy in, whatever its
// permissions or owner, and neither copy touches any of it (the
// "instance.lock" of an earlier version included). Nor does the folder, or
// the one above it, moved away while the first copy runs and a copy of it,
// or a link to one, put in its place: the first copy's next look at its
// folder moves the claim to the one at its path, writing nothing.
TEST(SingleInstanceTest, NothingDoneInOrToTheFolderLetsASecondCopyIn)
{
    TTempFolder temp;
    const std::string data = temp.Path() + "/data", game = data + "/game", lock = game + "/instance.lock";
    const std::string outside = temp.Path() + "/outside", nowhere = temp.Path() + "/nowhere";
    const auto lockFile = [&](fs::perms permissions) {
        return [&, permissions] {
            std::ofstream(lock) << "left by an earlier version";
            fs::permissions(lock, permissions);
        };
    };
    // The folder at the path moved away, and a copy of it, or a link to a
    // copy, put in its place.
    const auto replaced = [](const std::string& folder, bool byLink) {
        return [folder, byLink] {
            fs::rename(folder, folder + ".old");
            fs::copy(folder + ".old", byLink ? folder + ".copy" : folder, fs::copy_options::recursive);
            if (byLink)
                fs::create_directory_symlink(folder + ".copy", folder);
        };
    };
    const struct {
        const char* way;
        std::function<void()> before, meanwhile;
        EClaimCheck look = EClaimCheck::Kept;
    } ways[] = {
        {"a lock file read-only for the player", lockFile(fs::perms::owner_read), {}},
        {"a lock file nobody may open", lockFile(fs::perms::none), {}},
        {"a lock file of another user",
         [&] {
             lockFile(fs::perms::owner_read | fs::perms::owner_write)();
             // Only where it works: the claim must not care either way.
             [[maybe_unused]] int ignored = chown(lock.c_str(), 65534, 65534);
         },
         {}},
        {"a folder at the lock's name", [&] { fs::create_directories(lock + "/kept"); }, {}},
        {"a link to nowhere", [&] { fs::create_symlink(nowhere, lock); }, {}},
        {"a link to a file outside", [&] { fs::create_symlink(outside, lock); }, {}},
        {"a link loop", [&] { fs::create_symlink(lock, lock); }, {}},
        {"a hard link to a file outside", [&] { fs::create_hard_link(outside, lock); }, {}},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }, {}},
        {"the lock file removed", lockFile(fs::perms::owner_read), [&] { fs::remove(lock); }},
        {"the lock file renamed", lockFile(fs::perms::owner_read), [&] { fs::rename(lock, lock + ".moved"); }},
        {"replaced by a folder", lockFile(fs::perms::owner_read),
         [&] {
             fs::remove(lock);
             fs::create_directory(lock);
         }},
        {"replaced by a link to nowhere", lockFile(fs::perms::owner_read),
         [&] {
             fs::remove(lock);
             fs::create_symlink(nowhere, lock);
         }},
        {"every file removed and the folder made read-only", lockFile(fs::perms::owner_read),
         [&] {
             fs::remove(lock);
             fs::permissions(game, fs::perms::owner_read | fs::perms::owner_exec);
         }},
        {"the folder moved away and back", lockFile(fs::perms::owner_read),
         [&] {
             fs::rename(game, game + ".old");
             fs::rename(game + ".old", game);
         }},
        {"the folder moved away and a copy put in its place", lockFile(fs::perms::owner_read), replaced(game, false),
         EClaimCheck::Moved},
        {"the folder moved away and a link to a copy put in its place", lockFile(fs::perms::owner_read),
         replaced(game, true), EClaimCheck::Moved},
        {"the folder above moved away and a copy put in its place", lockFile(fs::perms::owner_read),
         replaced(data, false), EClaimCheck::Moved},
        {"the folder above moved away and a link to a copy put in its place", lockFile(fs::perms::owner_read),
         replaced(data, true), EClaimCheck::Moved},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        fs::create_directories(game);
        std::ofstream(outside) << "outside";
        w.before();
        const std::vector<std::string> before = Listing(temp.Path());
        TLinuxSingleInstance first, second;
        EXPECT_EQ(first.TryAcquire(game), EInstanceResult::Acquired);
        EXPECT_EQ(Listing(temp.Path()), before);
        if (w.meanwhile)
            w.meanwhile();
        const std::vector<std::string> meanwhile = Listing(temp.Path());
        EXPECT_EQ(first.CheckClaim(game), w.look);
        EXPECT_EQ(first.CheckClaim(game), EClaimCheck::Kept);
        EXPECT_EQ(second.TryAcquire(game), EInstanceResult::AlreadyRunning);
        EXPECT_EQ(Listing(temp.Path()), meanwhile);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(temp.Path()))
            if (entry.symlink_status().type() == fs::file_type::directory)
                fs::permissions(entry.path(), fs::perms::owner_all);
        for (const fs::directory_entry& entry : fs::directory_iterator(temp.Path()))
            fs::remove_all(entry.path());
    }
}

// The claim moves only to a folder no one holds. While the folder put in
// its place is another copy's, the old one stays held, where it now lies,
// and that copy takes the calls; a path that leads nowhere keeps the claim
// where it is until a folder stands there again. A call left in the folder
// it moves to (copied along) is for no one.
TEST(SingleInstanceTest, AClaimMovesOnlyToAFolderNoOneHolds)
{
    TTempFolder temp;
    const std::string game = temp.Path() + "/game", old = game + ".old";
    TLinuxSingleInstance first, other, caller(100);
    ASSERT_EQ(first.TryAcquire(game), EInstanceResult::Acquired);
    EXPECT_EQ(first.HeldFolderPath(game), game);
    fs::rename(game, old);
    const EClaimCheck gone = first.CheckClaim(game);
    const int error = errno;
    EXPECT_EQ(gone, EClaimCheck::Unreachable);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(first.HeldFolderPath(game), old);

    fs::create_directories(game);
    ASSERT_EQ(other.TryAcquire(game), EInstanceResult::Acquired);
    EXPECT_EQ(first.CheckClaim(game), EClaimCheck::HeldElsewhere);
    EXPECT_EQ(first.HeldFolderPath(game), old);
    EXPECT_TRUE(CallTaken(other, caller, game));
    EXPECT_FALSE(first.TakeCall(game));
    EXPECT_EQ(TLinuxSingleInstance().TryAcquire(old), EInstanceResult::AlreadyRunning) << "still the first's";

    other.Release(game);
    WriteRaw(game + "/instance.call", "");
    EXPECT_EQ(first.CheckClaim(game), EClaimCheck::Moved);
    EXPECT_FALSE(fs::exists(game + "/instance.call"));
    EXPECT_EQ(first.HeldFolderPath(game), game);
    EXPECT_EQ(TLinuxSingleInstance().TryAcquire(old), EInstanceResult::Acquired) << "let go";
    EXPECT_EQ(TLinuxSingleInstance().TryAcquire(game), EInstanceResult::AlreadyRunning);

    fs::rename(game, old + "2");
    fs::remove_all(old + "2");
    EXPECT_EQ(first.HeldFolderPath(game), "") << "removed";
    EXPECT_EQ(TLinuxSingleInstance().CheckClaim(game), EClaimCheck::Unreachable) << "no claim";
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
}

// A copy that finds the folder claimed calls the holder, which takes the
// call at its next look; a call nobody takes is withdrawn after the wait,
// and one left by a crash is for no holder after it.
TEST(SingleInstanceTest, TheHolderTakesACallOnce)
{
    TTempFolder temp;
    const std::string game = temp.Path();
    WriteRaw(TLinuxSingleInstance::CallPath(game), "");
    TLinuxSingleInstance holder, caller(300);
    ASSERT_EQ(holder.TryAcquire(game), EInstanceResult::Acquired);
    EXPECT_FALSE(holder.TakeCall(game));

    EXPECT_TRUE(CallTaken(holder, caller, game));
    EXPECT_FALSE(holder.TakeCall(game));

    EXPECT_FALSE(caller.CallHolder(game));
    EXPECT_FALSE(fs::exists(TLinuxSingleInstance::CallPath(game)));
    EXPECT_FALSE(holder.TakeCall(game));
    EXPECT_FALSE(caller.TakeCall(game)) << "only the holder takes calls";
    EXPECT_FALSE(caller.CallHolder(game + "/missing"));
}

// Whatever stands at the call's name, put there before the holder started or
// while it runs, never keeps a call out for good: the holder's next look
// clears the name (a link alone, never what it leads to; a folder with
// content moved aside whole) and tells the report, and the waiting call gets
// through. A caller never clears or follows it itself: with no holder
// looking, what stands there stays as it was.
TEST(SingleInstanceTest, WhatStandsAtTheCallsNameNeverKeepsACallOut)
{
    TTempFolder temp;
    const std::string game = temp.Path() + "/game", call = game + "/instance.call";
    const std::string outside = temp.Path() + "/outside", nowhere = temp.Path() + "/nowhere";
    const struct {
        const char* kind;
        std::function<void()> plant;
        EFoundAtName found;
        std::string movedTo;
    } cases[] = {
        {"a link to a file outside", [&] { fs::create_symlink(outside, call); }, EFoundAtName::Link, ""},
        {"a link to nowhere", [&] { fs::create_symlink(nowhere, call); }, EFoundAtName::Link, ""},
        {"a link loop", [&] { fs::create_symlink(call, call); }, EFoundAtName::Link, ""},
        {"a hard link to a file outside", [&] { fs::create_hard_link(outside, call); }, EFoundAtName::Link, ""},
        {"an empty folder", [&] { fs::create_directory(call); }, EFoundAtName::Removed, ""},
        {"a folder with a file", [&] { fs::create_directories(call + "/kept"); }, EFoundAtName::MovedAside,
         call + ".aside"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(call.c_str(), 0600), 0); }, EFoundAtName::Removed, ""},
    };
    ListenAtNames();
    for (const auto& c : cases) {
        for (bool beforeTheHolder : {true, false}) {
            SCOPED_TRACE(std::string(c.kind) + (beforeTheHolder ? " before the holder" : " while it runs"));
            fs::create_directories(game);
            std::ofstream(outside) << "outside";
            if (beforeTheHolder)
                c.plant();
            TLinuxSingleInstance holder, caller;
            ASSERT_EQ(holder.TryAcquire(game), EInstanceResult::Acquired);
            if (!beforeTheHolder)
                c.plant();
            gHeard.clear();
            std::atomic<bool> called{false}, taken{false};
            std::thread looking([&] {
                while (!called && !taken) {
                    taken = holder.TakeCall(game);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
            EXPECT_TRUE(caller.CallHolder(game));
            called = true;
            looking.join();
            EXPECT_TRUE(taken);
            EXPECT_EQ(gHeard, (std::vector<THeard>{{call, c.found, c.movedTo}}));
            EXPECT_FALSE(fs::exists(fs::symlink_status(call)));
            EXPECT_EQ(FileContents(outside), "outside");
            EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
            if (!c.movedTo.empty()) {
                EXPECT_TRUE(fs::exists(c.movedTo + "/kept"));
            }
            fs::remove_all(game);
        }
        fs::create_directories(game);
        TLinuxSingleInstance holder, caller(100);
        ASSERT_EQ(holder.TryAcquire(game), EInstanceResult::Acquired);
        c.plant();
        const std::vector<std::string> planted = Listing(temp.Path());
        EXPECT_FALSE(caller.CallHolder(game)) << c.kind << ": the holder never looks";
        EXPECT_EQ(Listing(temp.Path()), planted) << c.kind;
        fs::remove_all(game);
    }
    SetFoundAtNameReport(nullptr);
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
    EXPECT_EQ(second.CheckClaim(game), EClaimCheck::Kept);
    EXPECT_EQ(second.HeldFolderPath(game), game);
    second.Registry()->Replace(game);
    EXPECT_EQ(second.HeldFolderPath(game), "");
    EXPECT_EQ(second.CheckClaim(game), EClaimCheck::Moved);
    second.Registry()->Replace(game);
    TFakeSingleInstance other(second.Registry());
    EXPECT_EQ(other.TryAcquire(game), EInstanceResult::Acquired);
    EXPECT_EQ(second.CheckClaim(game), EClaimCheck::HeldElsewhere);
    EXPECT_FALSE(second.TakeCall(game));
    other.Release(game);
    EXPECT_EQ(second.CheckClaim(game), EClaimCheck::Moved);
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
