/*
 * Exercises the faults that the fake file system can be told to produce: failing calls, short
 * writes, a full disk, a failed close and read-only folders. Each test arms a fault on the fake,
 * makes ordinary calls, then checks the return value, errno and often the bytes left on disk. The
 * files are real ones under the fake host's root, so the raw helpers can plant and read them
 * without going through the fake's faults.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "host/system/FakeHost.h"
#include "tests/host/system/support/FileHelpers.h"
#include "tests/support/FileContents.h"

namespace {

class FileFaultsTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) { return mHost.Root() + "/work/" + name; }
    // Returns the count of bytes written, and 0 also when the open fails, so a 0 alone does not
    // tell which of the two was refused.
    size_t WriteOnce(const std::string& name, const std::string& text)
    {
        auto file = mFiles.Open(Path(name), "wb");
        if (!file)
            return 0;
        size_t written = file->Write(text.data(), text.size());
        file->Close();
        return written;
    }

    TFakeHost mHost;
    // Bound from mHost, so it must stay declared after it: members are initialised in the order of
    // declaration.
    TFakeFileSystem& mFiles = mHost.Files();
};

TEST_F(FileFaultsTest, FailedCallsReportTheirError)
{
    WriteRaw(Path("a.txt"), "a");
    WriteRaw(Path("b.txt"), "b");
    struct Case {
        EFileOp op;
        int error;
        std::function<bool()> call;
    } cases[] = {
        {EFileOp::Open, EACCES, [&] { return mFiles.Open(Path("a.txt"), "rb") != nullptr; }},
        {EFileOp::Map, ENOMEM, [&] { return mFiles.MapFile(Path("a.txt")) != nullptr; }},
        {EFileOp::Rename, EXDEV, [&] { return mFiles.Rename(Path("a.txt"), Path("a.txt")); }},
        {EFileOp::MakeFolder, ENOSPC, [&] { return mFiles.MakeFolder(Path("sub")); }},
        {EFileOp::Remove, EBUSY, [&] { return mFiles.Remove(Path("b.txt")); }},
    };
    for (Case& c : cases) {
        int before = mFiles.Calls(c.op);
        mFiles.FailCall(c.op, 1, c.error);
        // Cleared so that an error left by an earlier case cannot pass for this one's.
        errno = 0;
        EXPECT_FALSE(c.call()) << int(c.op);
        EXPECT_EQ(errno, c.error) << int(c.op);
        // A call that is made to fail still counts as a call.
        EXPECT_EQ(mFiles.Calls(c.op), before + 1);
    }
    // Each fault fires once.
    EXPECT_TRUE(mFiles.Open(Path("a.txt"), "rb"));
    EXPECT_TRUE(mFiles.MapFile(Path("a.txt")));
    EXPECT_TRUE(mFiles.MakeFolder(Path("sub")));
    // This succeeds only because the failed Remove above left b.txt in place.
    EXPECT_TRUE(mFiles.Remove(Path("b.txt")));
}

TEST_F(FileFaultsTest, NthWriteFails)
{
    // The third write stores nothing and the fourth goes on where the second ended, so "ef" is
    // missing from the middle of the file.
    mFiles.FailCall(EFileOp::Write, 3, EIO);
    auto file = mFiles.Open(Path("w.bin"), "wb");
    EXPECT_EQ(file->Write("ab", 2), 2u);
    EXPECT_EQ(file->Write("cd", 2), 2u);
    EXPECT_EQ(file->Write("ef", 2), 0u);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(file->Write("gh", 2), 2u);
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(FileContents(Path("w.bin")), "abcdgh");
}

TEST_F(FileFaultsTest, ShortWriteAndFullDisk)
{
    // The first write is whole; the second stores 2 of its 4 bytes and sets ENOSPC, so a caller
    // must compare the count with what it asked for.
    mFiles.ShortWrite(2);
    auto file = mFiles.Open(Path("s.bin"), "wb");
    EXPECT_EQ(file->Write("1234", 4), 4u);
    EXPECT_EQ(file->Write("5678", 4), 2u);
    EXPECT_EQ(errno, ENOSPC);
    file->Close();
    EXPECT_EQ(FileContents(Path("s.bin")), "123456");

    // The space is shared by all files and closing one gives none back: 5 - 3 for "abc" leaves 2,
    // which "de" uses up, so "h" gets 0. Setting -1 lifts the limit.
    mFiles.SetDiskSpace(5);
    EXPECT_EQ(WriteOnce("d1.bin", "abc"), 3u);
    errno = 0;
    EXPECT_EQ(WriteOnce("d2.bin", "defg"), 2u);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(WriteOnce("d3.bin", "h"), 0u);
    EXPECT_EQ(FileContents(Path("d2.bin")), "de");
    mFiles.SetDiskSpace(-1);
    EXPECT_EQ(WriteOnce("d3.bin", "h"), 1u);
}

TEST_F(FileFaultsTest, FailedCloseStillClosesTheFile)
{
    mFiles.FailCall(EFileOp::Close, 1, ENOSPC);
    auto file = mFiles.Open(Path("c.bin"), "wb");
    file->Write("data", 4);
    EXPECT_FALSE(file->Close());
    EXPECT_EQ(errno, ENOSPC);
    // The fault was spent on the first call, so closing again reports success.
    EXPECT_TRUE(file->Close());
}

TEST_F(FileFaultsTest, ReadOnlyFolderRefusesChangesButAllowsReading)
{
    mFiles.MakeFolder(Path("save"));
    WriteRaw(Path("save/prefs.dat"), "old");
    mFiles.SetReadOnly(Path("save"), true);

    EXPECT_FALSE(mFiles.Open(Path("save/prefs.dat"), "wb"));
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(mFiles.Open(Path("SAVE/new.tmp"), "ab"));  // case variants too
    EXPECT_FALSE(mFiles.Remove(Path("save/prefs.dat")));
    EXPECT_FALSE(mFiles.Rename(Path("x"), Path("save/prefs.dat")));
    EXPECT_FALSE(mFiles.MakeFolder(Path("save/sub")));
    EXPECT_FALSE(mFiles.Access(Path("save/prefs.dat"), ACCESS_READ_WRITE));
    EXPECT_TRUE(mFiles.Access(Path("save/prefs.dat"), ACCESS_READ));
    EXPECT_TRUE(mFiles.Open(Path("save/prefs.dat"), "rb"));
    EXPECT_TRUE(mFiles.Open(Path("saved.txt"), "wb"));  // a sibling with a longer name
    // The refused "wb" open came before any truncation, so the old bytes are still there.
    EXPECT_EQ(FileContents(Path("save/prefs.dat")), "old");

    // Also lifts the read-only mark, not just armed call failures.
    mFiles.ClearFaults();
    EXPECT_TRUE(mFiles.Open(Path("save/prefs.dat"), "wb"));
}

TEST_F(FileFaultsTest, RelativePathsFollowTheFakeWorkingFolder)
{
    mFiles.MakeFolder(mHost.Root() + "/other");
    WriteRaw(mHost.Root() + "/other/final.txt", "list");
    // Set on the process fake, yet the file fake resolves relative names against it: the two share
    // one working folder.
    ASSERT_TRUE(mHost.Process().SetCurrentDirectory(mHost.Root() + "/other"));
    EXPECT_TRUE(mFiles.Access("final.txt", ACCESS_READ));
    // No folder "a" exists here; the ".." is resolved in the text of the path, not on disk.
    EXPECT_EQ(mFiles.FullPath("a/../final.txt"), mHost.Root() + "/other/final.txt");
    // ResolvePath, in contrast, returns the spelling found on disk.
    EXPECT_EQ(mFiles.ResolvePath("FINAL.TXT"), mHost.Root() + "/other/final.txt");
}

}  // namespace
