/*
 * Builds pack files in the asset folder, mounts them and reads their members through TFile by
 * name. WritePack only puts the bytes on disk; InitFileSystem, or ReadPack for a single pack, then
 * enters the member names in the file name map and mounts the pack. The map and the mounted packs
 * are shared state, so a test that mounts repeatedly must clear both in between. Other tests open
 * members by location string, replace a pack while it is being read, and mount damaged ones.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/File.h"
#include "core/files/FileNameMap.h"
#include "core/files/FlatFileMap.h"
#include "core/files/PackFiles.h"
#include "core/files/VirtualFiles.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/PackWriter.h"

namespace {

class PackFileTest : public FileLayerTest {
protected:
    void WritePack(const std::string& name, const std::vector<TPackMember>& members)
    {
        WriteBytes(Work("assets/" + name), BuildPack(members));
    }

    // The marker for a failed open keeps a missing member apart from an empty one, which would
    // read as "".
    static std::string Read(const char* name, int mode = kReadBinary)
    {
        TFile file;
        if (!file.Open(name, mode))
            return "<not found>";
        return ReadAll(file);
    }
};

TEST_F(PackFileTest, MembersOpenByNameAndLaterPacksAndLooseFilesWin)
{
    // b.qzp is written before a.qzp and its shared.txt still wins, so "later" goes by pack name
    // and not by time of writing. Members that differ just in case share one name.
    WritePack("b.qzp", {{"Shared.txt", "from b"}, {"only_b.txt", "b"}});
    WritePack("a.qzp", {{"shared.txt", "from a"}, {"Sub/Deep.TXT", "deep"}, {"loose.txt", "packed"}});
    WritePack("data.QZP", {{"ignored.txt", "upper-case extension"}});
    WriteBytes(Work("assets/loose.txt"), "loose");
    InitFileSystem(false, false);

    EXPECT_EQ(GetMountedPackCount(), 2);
    EXPECT_EQ(Read("shared.txt"), "from b");
    EXPECT_EQ(Read("SUB/deep.txt"), "deep");
    EXPECT_EQ(Read("only_b.txt"), "b");
    EXPECT_EQ(Read("loose.txt"), "loose");
    EXPECT_EQ(Read("ignored.txt"), "<not found>");
    EXPECT_TRUE(FileExists("sub/deep.txt"));
    // The member lives inside a pack, so there is no file of its own to delete and the call
    // reports false.
    EXPECT_FALSE(DeleteUserFile("sub/deep.txt"));
}

TEST_F(PackFileTest, OnlyPacksAtTheTopOfTheAssetTreeMount)
{
    // A pack in a data folder could otherwise hand any program that writes
    // there the names of the game's own assets.
    WriteBytes(Work("assets/settings.xml"), "real");
    WriteBytes(UserFolder() + "/evil.qzp", BuildPack({{"settings.xml", "evil"}}));
    WriteBytes(CommonFolder() + "/evil.qzp", BuildPack({{"settings.xml", "evil"}}));
    WriteBytes(Work("assets/sub/inner.qzp"), BuildPack({{"inner.txt", "inner"}}));
    InitFileSystem(false, false);

    // None of the three packs may count: two lie in data folders and one in a subfolder of the
    // assets.
    EXPECT_EQ(GetMountedPackCount(), 0);
    EXPECT_EQ(Read("settings.xml"), "real");
    EXPECT_EQ(Read("inner.txt"), "<not found>");
    EXPECT_TRUE(FileExists("user:evil.qzp"));  // an ordinary file there
}

TEST_F(PackFileTest, MemberRefusesWriting)
{
    WritePack("p.qzp", {{"save.dat", "old"}});
    InitFileSystem(false, false);
    for (int mode : {kWriteBinary, kWriteText, kAppendBinary, kAppendText}) {
        TFile file;
        EXPECT_FALSE(file.Open("save.dat", mode)) << mode;
        EXPECT_FALSE(file.IsOpen());
    }
    // A loose file would win over the member, so this also shows that no refused open left an
    // empty save.dat in the asset folder.
    EXPECT_EQ(Read("save.dat"), "old");
}

TEST_F(PackFileTest, MalformedLocationsFail)
{
    WritePack("p.qzp", {{"four.bin", "1234"}});
    InitFileSystem(false, false);
    // The full form is "@pack:offset,size". With one pack mounted only index 0 exists, so "@1" and
    // "@-1" fail as surely as missing parts, letters, numbers beyond 32 bits or the "&" prefix.
    const char* locations[] = {
        "@",     "@0", "@0:", "@0:8", "@0:8,", "@x:8,4", "@1:8,4", "@-1:8,4", "@0:8,99999999999", "@0:99999999999,4",
        "&0:8,4"};
    for (const char* location : locations) {
        TFlatFileMap member;
        EXPECT_FALSE(member.Open(location, kReadBinary)) << location;
        EXPECT_TRUE(member.IsEof());
    }
    // The directory's own form of the member: 8 bytes of header, then the
    // entry of 1 + 8 + 8 bytes.
    TFlatFileMap member;
    // The data follows the directory: 8 + 1 + 8 + 8 = 25.
    ASSERT_TRUE(member.Open("@0:25,4", kReadBinary));
    char buffer[4];
    ASSERT_EQ(member.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "1234");
}

TEST_F(PackFileTest, TextModeDropsEveryCarriageReturn)
{
    WritePack("p.qzp", {{"lines.txt", "a\r\nb\rc\r\n"}});
    InitFileSystem(false, false);
    TFile file;
    ASSERT_TRUE(file.Open("lines.txt", kReadText));
    char buffer[16];
    // Of the 8 stored bytes 3 are CR, including the lone one after "b", which leaves 5. Tell
    // counts stored bytes and so gives 8.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer, 5), "a\nbc\n");
    EXPECT_EQ(file.Tell(), 8);
}

TEST_F(PackFileTest, EndIsReportedOnlyAfterAskingForMore)
{
    WritePack("p.qzp", {{"four.bin", "1234"}});
    InitFileSystem(false, false);
    TFile file;
    ASSERT_TRUE(file.Open("four.bin", kReadBinary));
    char buffer[8];
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_FALSE(file.IsEof());
    // Reading exactly to the end does not set the end state; it takes a read that finds nothing.
    // The Seek below clears it again.
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_TRUE(file.IsEof());

    file.Seek(1, kSeekStart);
    EXPECT_FALSE(file.IsEof());
    file.Unget();
    EXPECT_EQ(file.Tell(), 0);
    file.Seek(-5, kSeekEnd);  // before the start: to the end
    EXPECT_EQ(file.Tell(), 4);
}

TEST_F(PackFileTest, RemountReusesIndexAndMapsAnew)
{
    WritePack("p.qzp", {{"v.txt", "one"}});
    InitFileSystem(false, false);
    TFile stillOpen;
    ASSERT_TRUE(stillOpen.Open("v.txt", kReadBinary));

    // Replaced as a new file, as an update would do.
    WritePack("p.new", {{"v.txt", "two!"}});
    // Renaming puts a new file at the name and leaves the old one's bytes alone. Writing p.qzp in
    // place would change the file stillOpen is reading.
    std::filesystem::rename(Work("assets/p.new"), Work("assets/p.qzp"));
    ReadPack(GetFileNameMap(), "::assets/p.qzp");
    EXPECT_EQ(GetMountedPackCount(), 1);
    EXPECT_EQ(Read("v.txt"), "two!");
    EXPECT_EQ(ReadAll(stillOpen), "one");  // the old view stays while it is read
}

TEST_F(PackFileTest, EmptyOrUnmappablePacks)
{
    WritePack("empty.qzp", {});
    WriteBytes(Work("assets/zero.qzp"), "");
    WriteBytes(Work("assets/magic.qzp"), "QZPX\0\0\0\0");
    size_t before = GetFileNameMap().Size();
    InitFileSystem(false, false);
    EXPECT_EQ(GetFileNameMap().Size(), before + 3);  // the packs themselves, as loose files
    // Only empty.qzp counts: a pack without members is valid, while a file of no bytes or with
    // other leading letters is not.
    EXPECT_EQ(GetMountedPackCount(), 1);

    WritePack("late.qzp", {{"late.txt", "late"}});
    // With the mapping failing, the names still get registered, so FileExists and a successful
    // open are separate questions.
    host.Files().FailCall(EFileOp::Map);
    ReadPack(GetFileNameMap(), "::assets/late.qzp");
    EXPECT_TRUE(FileExists("late.txt"));  // registered, yet unreadable
    EXPECT_EQ(Read("late.txt"), "<not found>");
}

TEST_F(PackFileTest, DamagedDirectoryMountsOnlyWholeMembers)
{
    const std::string good = "good bytes";
    struct Case {
        const char* what;
        std::string pack;
        std::vector<std::string> readable;
    };
    const std::string valid = BuildPack({{"ok.txt", good}, {"next.txt", "next"}});
    // Members may carry a false offset and size, and BuildPack a false count. In the wrapping case
    // 0x7FFFFFF0 twice gives 0xFFFFFFE0, which is -32 as a signed 32-bit value, so a check on such
    // a sum would let it pass. The name with a NUL would read as "ok.txt" if cut there and hide
    // the good member. The cut at 8 + 1 + 6 + 8 + 1 + 4 = 28 keeps the whole entry of ok.txt but
    // not its data, so nothing is readable.
    const Case cases[] = {
        {"offset past the end", BuildPack({{"ok.txt", good}, {"bad.txt", "x", 1 << 20}}), {"ok.txt"}},
        {"size past the end", BuildPack({{"bad.txt", "x", std::nullopt, 1 << 20}, {"ok.txt", good}}), {"ok.txt"}},
        {"negative offset", BuildPack({{"bad.txt", "x", -5}, {"ok.txt", good}}), {"ok.txt"}},
        {"negative size", BuildPack({{"bad.txt", "x", std::nullopt, -1}, {"ok.txt", good}}), {"ok.txt"}},
        {"offset plus size wraps", BuildPack({{"bad.txt", "x", 0x7FFFFFF0, 0x7FFFFFF0}, {"ok.txt", good}}), {"ok.txt"}},
        {"name holding a NUL", BuildPack({{"ok.txt", good}, {std::string("ok.txt\0bad", 10), "x"}}), {"ok.txt"}},
        {"huge count", BuildPack({{"ok.txt", good}}, 0x7FFFFFFF), {"ok.txt"}},
        {"negative count", BuildPack({{"ok.txt", good}}, -1), {}},
        {"file cut inside the directory", valid.substr(0, 8 + 1 + 6 + 8 + 1 + 4), {}},
        {"cut in the first name", valid.substr(0, 11), {}},
        {"no count", std::string("QZPK\1", 5), {}},
    };
    for (const Case& c : cases) {
        // Without clearing both, names and packs from the case before could still answer the reads
        // below.
        GetFileNameMap().Clear();
        UnmountAllPacks();
        WriteBytes(Work("assets/p.qzp"), c.pack);
        InitFileSystem(false, false);
        std::vector<std::string> readable;
        // The order of these names must match the order in each case's readable list, as the
        // vectors are compared whole.
        for (const char* name : {"ok.txt", "next.txt", "bad.txt"}) {
            const std::string text = Read(name);
            if (text == "<not found>")
                continue;
            readable.push_back(name);
            if (std::string(name) == "ok.txt") {
                // Shows that the bytes are the good member's and not the "x" of a damaged one.
                EXPECT_EQ(text.substr(0, 4), "good") << c.what;
            }
        }
        EXPECT_EQ(readable, c.readable) << c.what;
    }
}

}  // namespace
