/*
 * These tests open files in a temporary folder through TLinuxFileSystem and check what the text
 * and binary modes do to line ends, positions, refused modes and errno. The raw bytes on the disk
 * are the reference: WriteRaw puts them there and FileContents reads them back, both outside the
 * file system being tested. A written file is closed before its bytes are compared. The fixture
 * gives each test its own folder, so the short file names used here cannot clash.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "host/system/LinuxFileSystem.h"
#include "host/system/TempFolder.h"
#include "tests/host/system/support/FileHelpers.h"
#include "tests/support/FileContents.h"

namespace {

class TextModeTest : public ::testing::Test {
protected:
    std::string Path(const char* name) { return mTemp.Path() + "/" + name; }
    std::string ReadAll(IHostFile& file)
    {
        std::string text;
        char buffer[3];  // small, so conversions cross buffer ends
        // Reading goes on until a read returns 0, so the end of the file has been met by the time
        // this returns, which the Eof checks in the callers count on.
        while (size_t got = file.Read(buffer, sizeof buffer))
            text.append(buffer, got);
        return text;
    }

    TTempFolder mTemp;
    TLinuxFileSystem mFiles;
};

TEST_F(TextModeTest, WritingTextTurnsLfIntoCrLf)
{
    auto file = mFiles.Open(Path("t.txt"), "wt");
    ASSERT_TRUE(file);
    // Write counts the caller's characters, not the bytes stored. Of these 6 characters 3 are
    // newlines, each stored as two bytes, so 6 is returned while position and length are 9.
    EXPECT_EQ(file->Write("a\nbc\n\n", 6), 6u);
    EXPECT_EQ(file->Tell(), 9);
    EXPECT_EQ(file->Length(), 9);
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(FileContents(Path("t.txt")), "a\r\nbc\r\n\r\n");

    // In binary mode a lone LF stays alone, and a CR LF already in the data is not given a second
    // CR.
    auto binary = mFiles.Open(Path("b.bin"), "wb");
    binary->Write("a\nb\r\n", 5);
    binary->Close();
    EXPECT_EQ(FileContents(Path("b.bin")), "a\nb\r\n");
}

TEST_F(TextModeTest, ReadingTextTurnsCrLfIntoLf)
{
    // These 11 bytes read as 8 characters in text mode: three CR LF pairs shrink to LF, while the
    // CR before "c" and the one at the very end stay, having no LF after them.
    const std::string raw = "a\r\nb\rc\r\n\r\n\r";
    WriteRaw(Path("t.txt"), raw);
    struct Case {
        const char* mode;
        // A mode without "t" or "b" reads as text.
        std::string expected;
    } cases[] = {{"rt", "a\nb\rc\n\n\r"}, {"r", "a\nb\rc\n\n\r"}, {"rb", raw}};
    for (const Case& c : cases) {
        auto file = mFiles.Open(Path("t.txt"), c.mode);
        ASSERT_TRUE(file) << c.mode;
        EXPECT_EQ(ReadAll(*file), c.expected) << c.mode;
        EXPECT_TRUE(file->Eof()) << c.mode;
        // Position and length are counts of raw bytes, so both are 11 in text mode too, although
        // only 8 characters were handed out.
        EXPECT_EQ(file->Tell(), static_cast<int64_t>(raw.size())) << c.mode;
        EXPECT_EQ(file->Length(), static_cast<int64_t>(raw.size())) << c.mode;
    }
}

TEST_F(TextModeTest, PositionsCountRawBytes)
{
    WriteRaw(Path("t.txt"), "a\r\nbc");
    auto file = mFiles.Open(Path("t.txt"), "rt");
    EXPECT_EQ(file->GetC(), 'a');
    EXPECT_EQ(file->Tell(), 1);
    EXPECT_EQ(file->GetC(), '\n');
    EXPECT_EQ(file->Tell(), 3);

    // Giving back the newline goes back over both bytes.
    EXPECT_EQ(file->UngetC('\n'), '\n');
    EXPECT_EQ(file->Tell(), 1);
    // The refused call changes nothing: the newline given back before it is still the next
    // character read.
    EXPECT_EQ(file->UngetC('x'), -1);  // only one character can be given back
    EXPECT_EQ(file->GetC(), '\n');
    EXPECT_EQ(file->GetC(), 'b');

    // The file has 5 bytes, so one back from the end is offset 4, the "c".
    ASSERT_TRUE(file->Seek(-1, FILE_END));
    EXPECT_EQ(file->GetC(), 'c');
    // Reading the last character does not yet set Eof. It takes a read that finds nothing, and
    // giving a character back clears it again.
    EXPECT_FALSE(file->Eof());
    EXPECT_EQ(file->GetC(), -1);
    EXPECT_TRUE(file->Eof());
    EXPECT_EQ(file->UngetC('c'), 'c');
    EXPECT_FALSE(file->Eof());

    // Seeking drops the "c" given back above. Offset 1 plus 2 is 3, just past the CR LF, so "b"
    // comes next.
    ASSERT_TRUE(file->Seek(1, FILE_BEGIN));
    ASSERT_TRUE(file->Seek(2, FILE_CURRENT));
    EXPECT_EQ(file->GetC(), 'b');
    // The position is 4 here, so going back 10 would land before the start of the file. The seek
    // fails and sets EINVAL.
    EXPECT_FALSE(file->Seek(-10, FILE_CURRENT));
    EXPECT_EQ(errno, EINVAL);
}

// A reader that peeks (read, give back, read again, give back again) must
// find itself where it started, or a seek from the current place goes wrong.
TEST_F(TextModeTest, PeekingTwiceKeepsThePosition)
{
    WriteRaw(Path("p.txt"), "a\r\nb");
    for (const char* mode : {"rb", "rt"}) {
        auto file = mFiles.Open(Path("p.txt"), mode);
        ASSERT_TRUE(file) << mode;
        // Offset 1 is the CR. In binary mode a peek there covers one byte, in text mode the whole
        // CR LF pair, so giving back must undo one or two bytes.
        for (int64_t start : {int64_t(0), int64_t(1)}) {
            ASSERT_TRUE(file->Seek(start, FILE_BEGIN));
            for (int peek = 0; peek < 3; ++peek) {
                int c = file->GetC();
                EXPECT_EQ(file->UngetC(c), c) << mode;
                EXPECT_EQ(file->Tell(), start) << mode << " peek " << peek;
            }
            // A seek by nothing must not move the file. It would if the place that seeks count
            // from differed from the one Tell reports.
            ASSERT_TRUE(file->Seek(0, FILE_CURRENT));
            EXPECT_EQ(file->Tell(), start) << mode;
        }
    }
}

TEST_F(TextModeTest, AppendWritesAtTheEnd)
{
    WriteRaw(Path("a.txt"), "one\r\n");
    auto text = mFiles.Open(Path("a.txt"), "at");
    text->Write("two\n", 4);
    text->Close();
    auto binary = mFiles.Open(Path("a.txt"), "ab");
    binary->Write("three\n", 6);
    binary->Close();
    // The first addition gains a CR from text mode and the second, in binary mode, does not. Both
    // leave the earlier bytes alone.
    EXPECT_EQ(FileContents(Path("a.txt")), "one\r\ntwo\r\nthree\n");
}

// Eight modes, and "x" after the write modes (ExclusiveCreationNeverFollowsALink).
TEST_F(TextModeTest, ModesOutsideTheEightAreRefused)
{
    // The file exists, so a refusal below cannot come from a missing file.
    WriteRaw(Path("x.txt"), "x");
    for (const char* mode :
         {"", "w+", "a+", "+", "rb+", "r+x", "r++", "rw", "x", "rbt", "rx", "ax", "abx", "wbxx", "wxb"}) {
        // Cleared on each round, so that an EINVAL left by the mode before cannot pass for this
        // one's.
        errno = 0;
        EXPECT_FALSE(mFiles.Open(Path("x.txt"), mode)) << mode;
        EXPECT_EQ(errno, EINVAL) << mode;
    }
    EXPECT_FALSE(mFiles.Open(Path("x.txt"), nullptr));
}

// "r+" writes over an existing file from its start, keeping what lies
// beyond, and makes none.
TEST_F(TextModeTest, UpdateWritesInPlaceAndMakesNoFile)
{
    WriteRaw(Path("u.txt"), "old line\r\n");
    auto file = mFiles.Open(Path("u.txt"), "r+b");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Write("new", 3), 3u);
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(FileContents(Path("u.txt")), "new line\r\n");
    file = mFiles.Open(Path("u.txt"), "r+");
    // One byte more than is read, and zeroed, so the four characters end in a terminator.
    char first[5] = {};
    EXPECT_EQ(file->Read(first, 4), 4u);
    EXPECT_EQ(std::string(first), "new ");
    EXPECT_FALSE(mFiles.Open(Path("missing.txt"), "r+b"));
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(TextModeTest, ReadOnlyFileRefusesWrites)
{
    WriteRaw(Path("r.txt"), "abc");
    auto file = mFiles.Open(Path("r.txt"), "rb");
    EXPECT_EQ(file->Write("z", 1), 0u);
    EXPECT_EQ(errno, EBADF);
}

}  // namespace
