#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "host/system/FakeClock.h"
#include "host/system/FakeFileSystem.h"
#include "host/system/FileAtName.h"
#include "host/system/TempFolder.h"
#include "tests/support/FileContents.h"

namespace {

const std::string kMarker = "\n\n\n\n ****************** LOG WRAP AROUND ******************\n\n\n\n";
const std::string kStamp = "Thu Jan  1 00:00:00 1970: ";

// A message that makes a log line of exactly 100 bytes.
std::string Message100(int n)
{
    std::string text = "line " + std::to_string(n) + " ";
    text.resize(100 - kStamp.size() - 1, '.');
    return text;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        SetLogClock(&mClock);
        mFolder = mTemp.Path() + "/logs/deeper";
        SetLogFolder(mFolder.c_str());
    }
    void TearDown() override
    {
        SetLogFolder(nullptr);
        SetLogClock(nullptr);
    }
    std::string Log() { return FileContents(mFolder + "/logfile.txt"); }

    TTempFolder mTemp;
    TFakeClock mClock;
    std::string mFolder;
};

TEST_F(LogTest, LineIsStampedWithLocalTime)
{
    TraceLog("%s=%d", "answer", 42);
    mClock.SetWallTime(86400 + 3600 + 61);
    TraceLog("next");
    EXPECT_EQ(Log(), kStamp + "answer=42\nFri Jan  2 01:01:01 1970: next\n");
    EXPECT_EQ(GetLogPath(), mFolder + "/logfile.txt");
}

// The log of the run before is kept for one start more, as
// "logfile.old.txt"; the one before that goes.
TEST_F(LogTest, SettingTheFolderKeepsThePreviousLogForOneStart)
{
    TraceLog("oldest");
    SetLogFolder(mFolder.c_str());
    TraceLog("old");
    SetLogFolder(mFolder.c_str());
    TraceLog("new");
    EXPECT_EQ(Log(), kStamp + "new\n");
    EXPECT_EQ(FileContents(mFolder + "/logfile.old.txt"), kStamp + "old\n");
}

TEST_F(LogTest, MemoryMaxArgumentKeepsTheLog)
{
    TraceLog("kept");
    SetLogFolder("__MEMORYMAX__=5000000");
    TraceLog("still here");
    EXPECT_EQ(GetLogPath(), mFolder + "/logfile.txt");
    EXPECT_EQ(Log(), kStamp + "kept\n" + kStamp + "still here\n");
}

TEST_F(LogTest, NoFolderTurnsLoggingOff)
{
    TraceLog("before");
    SetLogFolder(nullptr);
    TraceLog("dropped");
    EXPECT_EQ(GetLogPath(), "");
    EXPECT_EQ(Log(), kStamp + "before\n");
}

TEST_F(LogTest, LineEndingPastTheLimitSendsTheNextBehindTheMarker)
{
    // 1024 lines end exactly at 102400, which is still inside; the next line
    // ends past it, so the one after goes to 51200.
    for (int n = 1; n <= 1025; ++n)
        TraceLog("%s", Message100(n).c_str());
    std::string before = Log();
    ASSERT_EQ(before.size(), 102500u);

    TraceLog("%s", Message100(1026).c_str());
    std::string after = Log();
    EXPECT_EQ(after.size(), 102500u);
    EXPECT_EQ(after.substr(0, 51200), before.substr(0, 51200));
    EXPECT_EQ(after.substr(51200, kMarker.size()), kMarker);
    EXPECT_EQ(after.substr(51200 + kMarker.size(), 100), kStamp + Message100(1026) + "\n");
    // The rest of the old ring is still there after the new line.
    size_t next = 51200 + kMarker.size() + 100;
    EXPECT_EQ(after.substr(next), before.substr(next));

    TraceLog("%s", Message100(1027).c_str());
    EXPECT_EQ(Log().substr(next, 100), kStamp + Message100(1027) + "\n");
}

TEST_F(LogTest, LogStaysBoundedAndKeepsItsHead)
{
    for (int n = 1; n <= 5000; ++n)
        TraceLog("%s", Message100(n).c_str());
    std::string log = Log();
    EXPECT_LE(log.size(), 102400u + 100u);
    EXPECT_EQ(log.substr(0, 100), kStamp + Message100(1) + "\n");
    EXPECT_EQ(log.substr(51100, 100), kStamp + Message100(512) + "\n");
    EXPECT_EQ(log.substr(51200, kMarker.size()), kMarker);
}

TEST_F(LogTest, LinesFromSeveralThreadsStayWhole)
{
    const int kPerThread = 300;
    auto writer = [&](int id) {
        for (int n = 0; n < kPerThread; ++n)
            TraceLog("thread %d line %d", id, n);
    };
    std::thread a(writer, 1), b(writer, 2), c(writer, 3);
    a.join();
    b.join();
    c.join();

    std::istringstream lines(Log());
    std::set<std::string> seen;
    std::string line;
    while (std::getline(lines, line)) {
        ASSERT_EQ(line.compare(0, kStamp.size(), kStamp), 0) << line;
        seen.insert(line.substr(kStamp.size()));
    }
    EXPECT_EQ(seen.size(), 3u * kPerThread);
    EXPECT_TRUE(seen.count("thread 2 line 299"));
}

TEST_F(LogTest, LogDeletedWhileRunningStartsAfresh)
{
    TraceLog("first");
    std::remove((mFolder + "/logfile.txt").c_str());
    TraceLog("second");
    EXPECT_EQ(Log(), kStamp + "second\n");
}

// The report of what stood at a name writes to the log, as the game's does.
void TellTheLog(const std::string& path, const TFoundAtName& found)
{
    TraceLog("%s: %d %s%s", path.c_str(), int(found.what), found.movedTo.c_str(), found.madeNew ? " made new" : "");
}

// A link found at the log's name, at the start or while the game runs, is
// never written through (the next lines once overwrote a file outside from
// the old offset on): the link alone goes, and the log begins anew with the
// report's line that says so (the log itself makes the file, after the
// update of the file that was not there failed).
TEST_F(LogTest, ALinkAtTheLogsNameIsNeverWrittenThrough)
{
    const std::string path = mFolder + "/logfile.txt", outside = mTemp.Path() + "/outside.txt";
    const std::string nowhere = mTemp.Path() + "/nowhere.txt";
    const std::string told = kStamp + path + ": " + std::to_string(int(EFoundAtName::Link)) + " \n";
    const struct {
        const char* kind;
        std::function<void()> plant;
    } links[] = {
        {"a link to a file outside", [&] { std::filesystem::create_symlink(outside, path); }},
        {"a link to nowhere", [&] { std::filesystem::create_symlink(nowhere, path); }},
        {"a link loop", [&] { std::filesystem::create_symlink(path, path); }},
        {"a hard link to a file outside", [&] { std::filesystem::create_hard_link(outside, path); }},
    };
    SetFoundAtNameReport(TellTheLog);
    for (const auto& link : links) {
        SCOPED_TRACE(link.kind);
        std::ofstream(outside) << "outside, longer than a line of the log would be at its start";
        const std::string before = FileContents(outside);
        std::filesystem::remove(path);
        link.plant();
        SetLogFolder(mFolder.c_str());
        TraceLog("first");
        EXPECT_EQ(Log(), told + kStamp + "first\n");

        std::filesystem::remove(path);
        link.plant();
        TraceLog("second");
        EXPECT_EQ(Log(), told + kStamp + "second\n");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_EQ(FileContents(outside), before);
        EXPECT_FALSE(std::filesystem::exists(nowhere));
    }
    SetFoundAtNameReport(nullptr);
}

// A log of the run before that cannot be kept aside (a folder the player
// may not change, where only the files in it may be written) is said to be
// what became of it: removed, or else emptied, so that this run's lines
// are not followed by the tail of the old ones.
TEST_F(LogTest, APreviousLogThatCannotBeKeptIsSaidToBeWhatBecameOfIt)
{
    const std::string log = mFolder + "/logfile.txt", old = mFolder + "/logfile.old.txt";
    // Longer than this run's lines, so that a tail left behind them shows.
    const std::string before = "the run before" + std::string(400, '.') + "\n";
    const struct {
        const char* name;
        std::vector<EFileOp> refused;
        std::string fate;
    } cases[] = {
        {"it may be removed", {EFileOp::Rename}, "it was removed"},
        {"it may only be written",
         {EFileOp::Rename, EFileOp::Remove},
         "it could not be removed either, and was emptied for this run's log"},
    };
    TFakeFileSystem files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLogFolder(nullptr);
        std::ofstream(log) << before;
        std::filesystem::remove(old);
        SetLogFiles(&files);
        for (EFileOp op : c.refused)
            files.FailCall(op, 1, EACCES);
        SetLogFolder(mFolder.c_str());
        TraceLog("new");
        SetLogFiles(nullptr);
        EXPECT_EQ(Log(), kStamp + "The log of the run before could not be kept as \"" + old +
                             "\" (Permission denied); " + c.fate + "\n" + kStamp + "new\n");
        EXPECT_FALSE(std::filesystem::exists(old));
    }
}

// The messages of the log's lines, without their stamps.
std::vector<std::string> Messages(const std::string& log)
{
    std::vector<std::string> messages;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        messages.push_back(line.substr(kStamp.size()));
    return messages;
}

// A failure that comes again at every save, alone or in turn with others,
// is said once, and how often it came once it has stopped for ten lines or
// the log ends; a line that comes again after ten others is said again.
TEST_F(LogTest, ALineSaidAgainAmongTheLastTenIsCountedNotRepeated)
{
    const std::string last = "the last at Thu Jan  1 00:00:00 1970";
    std::vector<std::string> ten;
    for (int n = 1; n <= 10; ++n)
        ten.push_back("other " + std::to_string(n));
    auto then = [](std::vector<std::string> lines, const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const std::vector<std::string> nine(ten.begin(), ten.end() - 1);
    const struct {
        const char* name;
        std::vector<std::string> said;
        std::vector<std::string> logged;
    } cases[] = {
        {"in a row",
         {"full", "full", "full", "full", "full"},
         {"full", "The line \"full\" came 4 more times, " + last}},
        {"in turn with another",
         {"full", "kept", "full", "kept", "full", "kept", "full"},
         {"full", "kept", "The line \"full\" came 3 more times, " + last,
          "The line \"kept\" came 2 more times, " + last}},
        {"once more", {"full", "full"}, {"full", "The line \"full\" came 1 more time, " + last}},
        {"stopped for ten lines", then({"full", "full"}, ten),
         then(then({"full"}, nine), {"The line \"full\" came 1 more time, " + last, "other 10"})},
        {"again after ten others", then(then({"full"}, ten), {"full"}), then(then({"full"}, ten), {"full"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLogFolder(mFolder.c_str());
        for (const std::string& line : c.said)
            TraceLog("%s", line.c_str());
        // The log ends: the counts still open are written.
        SetLogFolder(nullptr);
        EXPECT_EQ(Messages(Log()), c.logged);
    }

    // The count says when the line last came.
    SetLogFolder(mFolder.c_str());
    for (int second = 0; second < 3; ++second) {
        mClock.SetWallTime(second);
        TraceLog("full");
    }
    mClock.SetWallTime(60);
    for (const std::string& line : ten)
        TraceLog("%s", line.c_str());
    const std::vector<std::string> messages = Messages(Log());
    ASSERT_EQ(messages.size(), 12u);
    EXPECT_EQ(messages[10], "The line \"full\" came 2 more times, the last at Thu Jan  1 00:00:02 1970");
}

// A log whose folder was moved goes on in its file there, counts and all,
// and writes nothing more at the old path, where another folder may stand.
TEST_F(LogTest, AMovedLogGoesOnInItsFileAndNeverAtTheOldPath)
{
    TraceLog("before");
    TraceLog("full");
    const std::string moved = mTemp.Path() + "/moved";
    std::filesystem::rename(mFolder, moved);
    std::filesystem::create_directories(mFolder);
    MoveLogFolder(moved.c_str());
    TraceLog("full");
    TraceLog("after");
    SetLogFolder(nullptr);
    EXPECT_FALSE(std::filesystem::exists(mFolder + "/logfile.txt"));
    EXPECT_EQ(Messages(FileContents(moved + "/logfile.txt")),
              (std::vector<std::string>{"before", "full", "after",
                                        "The line \"full\" came 1 more time, the last at Thu Jan  1 00:00:00 1970"}));

    // Stopped there (its folder removed), it writes nowhere, counts neither.
    SetLogFolder(moved.c_str());
    TraceLog("full");
    TraceLog("full");
    MoveLogFolder(nullptr);
    TraceLog("unwritten");
    SetLogFolder(nullptr);
    EXPECT_EQ(Messages(FileContents(moved + "/logfile.txt")), std::vector<std::string>{"full"});
}

// What stands at the old log's name, or at the log's own, and is no log of
// one name (a folder, a FIFO, a link) never costs the run before its log: it
// is cleared as at any name a file is made under (a link alone, a folder
// with content moved aside whole) and told in the new log. A log that still
// cannot be kept is not removed without a word.
TEST_F(LogTest, WhatStandsAtTheLogsNamesNeverCostsThePreviousLogSilently)
{
    namespace fs = std::filesystem;
    SetFoundAtNameReport(TellTheLog);
    const std::string log = mFolder + "/logfile.txt", old = mFolder + "/logfile.old.txt";
    const std::string outside = mTemp.Path() + "/outside.txt", nowhere = mTemp.Path() + "/nowhere.txt";
    const struct {
        const char* kind;
        std::function<void(const std::string& at)> plant;
        EFoundAtName found;
        const char* movedTo;
    } kinds[] = {
        {"an empty folder", [](const std::string& at) { fs::create_directory(at); }, EFoundAtName::Removed, ""},
        {"a folder with a file", [](const std::string& at) { fs::create_directories(at + "/kept"); },
         EFoundAtName::MovedAside, ".aside"},
        {"a FIFO", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, EFoundAtName::Removed, ""},
        {"a link to a file outside", [&](const std::string& at) { fs::create_symlink(outside, at); },
         EFoundAtName::Link, ""},
        {"a link to nowhere", [&](const std::string& at) { fs::create_symlink(nowhere, at); }, EFoundAtName::Link, ""},
        {"a link loop", [](const std::string& at) { fs::create_symlink(at, at); }, EFoundAtName::Link, ""},
        {"a hard link to a file outside", [&](const std::string& at) { fs::create_hard_link(outside, at); },
         EFoundAtName::Link, ""},
    };
    for (const auto& k : kinds) {
        for (const std::string& at : {old, log}) {
            SCOPED_TRACE(std::string(k.kind) + " at " + at);
            SetLogFolder(nullptr);
            fs::remove_all(mFolder);
            fs::create_directories(mFolder);
            std::ofstream(outside) << "outside";
            // The log the thing is not at: the run before's, or the one before that.
            std::ofstream(at == old ? log : old) << "kept\n";
            k.plant(at);
            SetLogFolder(mFolder.c_str());
            TraceLog("new");
            const std::string movedTo = *k.movedTo ? at + k.movedTo : "";
            EXPECT_EQ(Log(),
                      kStamp + at + ": " + std::to_string(int(k.found)) + " " + movedTo + "\n" + kStamp + "new\n");
            EXPECT_EQ(FileContents(old), "kept\n");
            EXPECT_EQ(FileContents(outside), "outside");
            EXPECT_FALSE(fs::exists(nowhere));
            if (!movedTo.empty()) {
                EXPECT_TRUE(fs::exists(movedTo + "/kept"));
            }
        }
    }

    // Every name a folder could be moved aside to is taken.
    SetLogFolder(nullptr);
    fs::remove_all(mFolder);
    fs::create_directories(old + "/kept");
    fs::create_directories(old + ".aside/kept");
    for (int n = 2; n <= 100; ++n)
        fs::create_directories(old + ".aside" + std::to_string(n) + "/kept");
    std::ofstream(log) << "the run before\n";
    SetLogFolder(mFolder.c_str());
    EXPECT_EQ(Log(), kStamp + "The log of the run before could not be kept as \"" + old +
                         "\" (Is a directory); it was removed\n");
    SetFoundAtNameReport(nullptr);
}

}  // namespace
