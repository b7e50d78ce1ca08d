/*
 * Drives file handles over user:, common:, asset and memory names and compares what they report
 * with the raw bytes on disk. Writes go through WriteThrough, whose handle is gone before the disk
 * is read; reads go through a TFile or the free functions that take a TFile pointer. Several tests
 * open the same handle again without closing it first, so an open must also cope with a handle
 * already in use.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/files/File.h"
#include "core/files/FileStdio.h"
#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/support/FileContents.h"

namespace {

using FileHandleTest = FileLayerTest;

// Returns "" once the text is handed over and "open failed" otherwise, so a caller can check it in
// one comparison. A short write is reported by the expectation inside, not by the result. The
// handle is local, so its destructor runs before the caller looks at the disk.
std::string WriteThrough(const char* name, int mode, const std::string& text)
{
    TFile file;
    if (!file.Open(name, mode))
        return "open failed";
    EXPECT_EQ(file.Write(text.data(), text.size()), text.size());
    return "";
}

TEST_F(FileHandleTest, EveryModeOnDisk)
{
    struct Step {
        int mode;
        const char* write;   // written through the handle
        const char* onDisk;  // the file's bytes afterwards
    };
    // Each step starts from the bytes the step before left, so their order is part of the test.
    // The write modes start the file anew, the append modes add to it, and the text modes store LF
    // as CR LF.
    const Step steps[] = {
        {kWriteBinary, "a\nb", "a\nb"},
        {kAppendBinary, "\nc", "a\nb\nc"},
        {kWriteText, "x\ny\n", "x\r\ny\r\n"},
        {kAppendText, "z\n", "x\r\ny\r\nz\r\n"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(WriteThrough("user:modes.txt", step.mode, step.write), "") << step.mode;
        EXPECT_EQ(FileContents(UserFolder() + "/modes.txt"), step.onDisk) << step.mode;
    }

    TFile file;
    ASSERT_TRUE(file.Open("user:modes.txt", kReadText));
    EXPECT_EQ(ReadAll(file), "x\ny\nz\n");
    // Three lines of a letter, CR and LF make 3 * 3 = 9, although the text read above gave 6
    // characters.
    EXPECT_EQ(file.Length(), 9u);  // raw bytes
    ASSERT_TRUE(file.Open("user:modes.txt", kReadBinary));
    EXPECT_EQ(ReadAll(file), "x\r\ny\r\nz\r\n");
    ASSERT_TRUE(file.Open("user:modes.txt", 99));  // unknown modes read text
    EXPECT_EQ(ReadAll(file), "x\ny\nz\n");
}

TEST_F(FileHandleTest, WritingMakesMissingFoldersOuterFirst)
{
    EXPECT_EQ(WriteThrough("user:Saves/slot1/game.sav", kWriteBinary, "data"), "");
    EXPECT_EQ(FileContents(UserFolder() + "/Saves/slot1/game.sav"), "data");
    EXPECT_EQ(WriteThrough("common:shared/a.txt", kAppendText, "x"), "");
    EXPECT_TRUE(Exists(CommonFolder() + "/shared/a.txt"));

    // The second folder fails to appear: the outer one was made first.
    host.Files().FailCall(EFileOp::MakeFolder, 2);
    EXPECT_EQ(WriteThrough("user:outer/inner/f.txt", kWriteBinary, "x"), "open failed");
    EXPECT_TRUE(Exists(UserFolder() + "/outer"));
    EXPECT_FALSE(Exists(UserFolder() + "/outer/inner"));
}

TEST_F(FileHandleTest, ReadingMissingFileFailsAndMakesNothing)
{
    TFile file;
    EXPECT_FALSE(file.Open("user:none/missing.txt", kReadBinary));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(Exists(UserFolder() + "/none"));
    EXPECT_EQ(FileOpen("user:none/missing.txt", kReadText), nullptr);
    EXPECT_EQ(FileOpen("no/such/asset.png", kReadBinary), nullptr);
}

TEST_F(FileHandleTest, EmptyHandleAnswersNeutrally)
{
    TFile file;
    char byte;
    EXPECT_EQ(file.Tell(), -1);
    EXPECT_EQ(file.Length(), 0u);
    EXPECT_TRUE(file.IsEof());
    EXPECT_EQ(file.Read(&byte, 1), 0u);
    EXPECT_EQ(file.Write("x", 1), 0u);
    EXPECT_EQ(FileEof(nullptr), 1);
    EXPECT_EQ(FileGetc(nullptr), -1);
    EXPECT_EQ(FileError(nullptr), 1);
}

TEST_F(FileHandleTest, GetcAtEndAndUngetcRepeatsLastByte)
{
    WriteBytes(UserFolder() + "/ab.txt", "ab");
    TFile* file = FileOpen("user:ab.txt", kReadBinary);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FileError(file), 0);
    EXPECT_EQ(FileGetc(file), 'a');
    FileUngetc(file);
    EXPECT_EQ(FileGetc(file), 'a');
    EXPECT_EQ(FileGetc(file), 'b');
    EXPECT_EQ(FileGetc(file), -1);
    EXPECT_EQ(FileEof(file), 1);
    EXPECT_EQ(FileGetc(file), -1);
    EXPECT_EQ(FileTell(file), 2);
    FileSeek(file, -2, kSeekEnd);
    EXPECT_EQ(FileGetc(file), 'a');
    FileSeek(file, 0, kSeekStart);
    char buffer[4] = {};
    // Asking for 4 bytes yields the 2 there are; the zeroed buffer supplies the NUL the string
    // comparison needs.
    EXPECT_EQ(FileRead(file, buffer, 4), 2u);
    EXPECT_STREQ(buffer, "ab");
    FileClose(file);
}

TEST_F(FileHandleTest, FailedOpenOfMemoryOrPackNameLeavesHandleEmpty)
{
    static const char kBlock[] = "block";
    RegisterMemoryFile("mem/block.bin", kBlock, 5);
    TFile file;
    ASSERT_TRUE(file.Open("mem/block.bin", kReadBinary));
    // The handle still holds the block opened above; the failed open must drop that too, not leave
    // the old file readable.
    EXPECT_FALSE(file.Open("mem/block.bin", kWriteBinary));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(FileOpen("mem/block.bin", kAppendBinary), nullptr);
}

}  // namespace
