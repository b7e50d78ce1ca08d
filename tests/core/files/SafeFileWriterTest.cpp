#include "core/files/SafeFileWriter.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "core/base/Log.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/support/FileContents.h"

namespace {

class SafeFileWriterTest : public FileLayerTest {
protected:
    SafeFileWriterTest()
    {
        // The log the cases read lies out of reach of the faults they plant
        // in the files (a full disk would keep its line out too).
        SetLogFiles(nullptr);
        StartLog();
    }
    ~SafeFileWriterTest() override { SetLogFolder(nullptr); }

    // A log begun anew, so that a case's lines are not counted as the
    // lines of the case before said again.
    void StartLog() { SetLogFolder((host.Root() + "/log").c_str()); }

    std::string Target() { return UserFolder() + "/saves/game.sav"; }
    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    static std::string LogText() { return FileContents(GetLogPath()); }
};

TEST_F(SafeFileWriterTest, WritesANewFileAndReplacesAnOldOne)
{
    ASSERT_FALSE(Exists(UserFolder() + "/saves"));
    EXPECT_TRUE(WriteFileReplacing(Target().c_str(), Bytes("first")));  // the folder is made
    EXPECT_EQ(FileContents(Target()), "first");
    EXPECT_TRUE(WriteFileReplacing(Target().c_str(), Bytes(std::string("2\0nd", 4))));
    EXPECT_EQ(FileContents(Target()), std::string("2\0nd", 4));
    EXPECT_TRUE(WriteFileReplacing(Target().c_str(), {}));
    EXPECT_EQ(FileContents(Target()), "");
    EXPECT_FALSE(Exists(Target() + ".tmp"));
}

// Whatever step fails, the old file stays as it was, no temporary file is
// left behind, one line names the file, and errno is the failed step's, for
// the caller to name the cause (the removal and the log line after it may
// change errno on their way).
TEST_F(SafeFileWriterTest, FailedWriteLeavesTheOldFileIntact)
{
    const struct {
        const char* name;
        std::function<void(TFakeFileSystem&)> fault;
        int error;
        bool temporaryLeft = false;  // its removal failed too
    } cases[] = {
        {"temporary file cannot be made", [](TFakeFileSystem& files) { files.FailCall(EFileOp::Open, 1, EMFILE); },
         EMFILE},
        {"write fails", [](TFakeFileSystem& files) { files.FailCall(EFileOp::Write, 1, EIO); }, EIO},
        {"short write", [](TFakeFileSystem& files) { files.ShortWrite(); }, ENOSPC},
        {"disk full", [](TFakeFileSystem& files) { files.SetDiskSpace(40); }, ENOSPC},
        {"close fails", [](TFakeFileSystem& files) { files.FailCall(EFileOp::Close, 1, EDQUOT); }, EDQUOT},
        {"rename fails, and the removal after it",
         [](TFakeFileSystem& files) {
             files.FailCall(EFileOp::Rename, 1, EBUSY);
             files.FailCall(EFileOp::Remove, 2, EPERM);
         },
         EBUSY, true},
        {"folder read-only", [this](TFakeFileSystem& files) { files.SetReadOnly(UserFolder(), true); }, EACCES},
    };
    const std::string newBytes(100, 'n');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLog();
        ASSERT_TRUE(WriteFileReplacing(Target().c_str(), Bytes("old")));
        const size_t logged = LogText().size();

        c.fault(host.Files());
        EXPECT_FALSE(WriteFileReplacing(Target().c_str(), Bytes(newBytes)));
        EXPECT_EQ(errno, c.error) << std::strerror(errno);
        EXPECT_EQ(FileContents(Target()), "old");
        EXPECT_EQ(Exists(Target() + ".tmp"), c.temporaryLeft);
        EXPECT_NE(LogText().find("Could not write \"" + Target() + "\"", logged), std::string::npos);

        host.Files().ClearFaults();
        EXPECT_TRUE(WriteFileReplacing(Target().c_str(), Bytes(newBytes)));
        EXPECT_EQ(FileContents(Target()), newBytes);
    }
}

// Whatever is found at "<file>.tmp" (a file left by a crash, a link to a
// file outside the folder, a link to nowhere) is never written through: the
// file outside keeps its bytes, nothing is made where a link points, and the
// link itself is gone.
TEST_F(SafeFileWriterTest, NothingFoundAtTheTemporaryNameIsWrittenThrough)
{
    const std::string outside = host.Root() + "/outside.txt";
    const std::string nowhere = host.Root() + "/made-through-a-link.txt";
    const struct {
        const char* name;
        std::function<void(const std::string& temporary)> plant;
    } cases[] = {
        {"file left by a crash", [](const std::string& temporary) { WriteBytes(temporary, "half"); }},
        {"link to a file outside",
         [&](const std::string& temporary) { std::filesystem::create_symlink(outside, temporary); }},
        {"link to nowhere", [&](const std::string& temporary) { std::filesystem::create_symlink(nowhere, temporary); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(outside, "outside");
        ASSERT_TRUE(WriteFileReplacing(Target().c_str(), Bytes("old")));
        c.plant(Target() + ".tmp");

        EXPECT_TRUE(WriteFileReplacing(Target().c_str(), Bytes("new")));
        EXPECT_EQ(FileContents(Target()), "new");
        EXPECT_FALSE(std::filesystem::is_symlink(Target()));
        EXPECT_EQ(FileContents(outside), "outside");
        EXPECT_FALSE(Exists(nowhere));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Target() + ".tmp")));
    }
}

// Something at "<file>.tmp" that is not a file (a folder, with or without
// content, or a FIFO) once failed every save with "File exists": it is
// cleared away at the first save (a folder with content moved aside whole),
// told in the log once, and every save goes through.
TEST_F(SafeFileWriterTest, WhatIsAtTheTemporaryNameNeverBlocksASave)
{
    const std::string temporary = Target() + ".tmp";
    const struct {
        const char* name;
        std::function<void()> plant;
        std::string told;
    } cases[] = {
        {"empty folder", [&] { std::filesystem::create_directories(temporary); },
         "\"" + temporary + "\" was not a regular file; it was removed to make the file"},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(temporary.c_str(), 0600), 0); },
         "\"" + temporary + "\" was not a regular file; it was removed to make the file"},
        {"folder with a file", [&] { WriteBytes(temporary + "/kept.txt", "kept"); },
         "\"" + temporary + "\" was a folder; it was moved aside to \"" + temporary + ".aside\" to make the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLog();
        ASSERT_TRUE(WriteFileReplacing(Target().c_str(), Bytes("old")));
        c.plant();
        const size_t logged = LogText().size();

        EXPECT_TRUE(WriteFileReplacing(Target().c_str(), Bytes("new")));
        EXPECT_TRUE(WriteFileReplacing(Target().c_str(), Bytes("newer")));
        EXPECT_EQ(FileContents(Target()), "newer");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
        const std::string log = LogText().substr(logged);
        EXPECT_EQ(log.find("Could not write"), std::string::npos) << log;
        const size_t told = log.find(c.told);
        EXPECT_NE(told, std::string::npos) << log;
        EXPECT_EQ(log.find(temporary, told + c.told.size()), std::string::npos) << "told once: " << log;
    }
    EXPECT_EQ(FileContents(temporary + ".aside/kept.txt"), "kept");
}

}  // namespace
