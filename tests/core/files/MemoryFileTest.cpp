/*
 * Registers a block of memory under a file name and reads it back through TFile, checking
 * positions, text mode and the refusal to write. One test skips the names and hands location
 * strings straight to TMemoryFile. Names match regardless of case, both when a file is opened and
 * when it is forgotten.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/files/File.h"
#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "tests/core/support/FileTestHost.h"

namespace {

using MemoryFileTest = FileLayerTest;

const char kText[] = "one\r\ntwo\r\n";
// The array's 11 bytes less its closing NUL, so 10.
constexpr uint32_t kTextLength = sizeof kText - 1;

TEST_F(MemoryFileTest, ReadsExactlyItsBlock)
{
    RegisterMemoryFile("Cursors/Arrow.TXT", kText, kTextLength);
    EXPECT_TRUE(FileExists("cursors/arrow.txt"));
    TFile file;
    ASSERT_TRUE(file.Open("cursors/arrow.txt", kReadBinary));
    EXPECT_EQ(file.Length(), kTextLength);
    EXPECT_FALSE(file.IsEof());
    char buffer[64];
    EXPECT_EQ(file.Read(buffer, kTextLength), kTextLength);
    EXPECT_TRUE(file.IsEof());  // at once, unlike a pack member
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);

    ASSERT_TRUE(file.Open("cursors/arrow.txt", kReadText));
    EXPECT_EQ(ReadAll(file), "one\ntwo\n");
}

TEST_F(MemoryFileTest, SeekingAndUngetStayInsideTheBlock)
{
    RegisterMemoryFile("m", kText, kTextLength);
    TFile file;
    ASSERT_TRUE(file.Open("m", kReadBinary));
    file.Unget();  // at the start: to the end
    EXPECT_EQ(file.Tell(), static_cast<int32_t>(kTextLength));
    // Offset 10 - 3 = 7 holds the "o" of "two". Reading it moves to 8, Unget returns to 7, and the
    // jump of 1000 stops at 10.
    file.Seek(-3, kSeekEnd);
    char c;
    ASSERT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'o');
    file.Unget();
    EXPECT_EQ(file.Tell(), static_cast<int32_t>(kTextLength) - 3);
    file.Seek(1000, kSeekCurrent);
    EXPECT_EQ(file.Tell(), static_cast<int32_t>(kTextLength));
}

TEST_F(MemoryFileTest, WritingModesAndBadLocationsFail)
{
    RegisterMemoryFile("m", kText, kTextLength);
    TFile file;
    EXPECT_FALSE(file.Open("m", kWriteBinary));
    EXPECT_EQ(file.Write("x", 1), 0u);

    // A location needs two numbers split by a comma. Here one is missing, malformed, zero or too
    // large: 99999999999 does not fit in 32 bits.
    const char* locations[] = {
        "&", "&abc,1", "&0,5", "&12345", "&12345,", "&99999999999999999999999,1", "&12345,99999999999"};
    for (const char* location : locations) {
        TMemoryFile data;
        EXPECT_FALSE(data.Open(location, kReadBinary)) << location;
        EXPECT_TRUE(data.IsEof());
    }
}

TEST_F(MemoryFileTest, RegisteringNullForgetsTheName)
{
    RegisterMemoryFile("m", kText, kTextLength);
    // A null block removes the entry, and "M" reaches the one registered as "m".
    RegisterMemoryFile("M", nullptr, 0);
    EXPECT_FALSE(FileExists("m"));

    RegisterMemoryFile("gone", kText, kTextLength);
    EXPECT_TRUE(DeleteUserFile("gone"));
    EXPECT_FALSE(FileExists("gone"));
}

}  // namespace
