// What the files find at a name they open or make a file under: a link is
// never written through, whatever opens the name to write (the host's files
// in every write and append mode, by the fake as by the real service), and a
// name cleared for a new file keeps what was there out of harm's way.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "host/system/FakeFileSystem.h"
#include "host/system/FileAtName.h"
#include "host/system/LinuxFileSystem.h"
#include "host/system/TempFolder.h"
#include "tests/host/system/support/FileHelpers.h"
#include "tests/host/system/support/HeardAtNames.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;

class FileAtNameTest : public ::testing::Test {
protected:
    FileAtNameTest() { ListenAtNames(); }
    ~FileAtNameTest() override { SetFoundAtNameReport(nullptr); }

    std::string Path(const std::string& name) { return mTemp.Path() + "/" + name; }
    bool Exists(const std::string& name) { return fs::exists(fs::symlink_status(Path(name))); }
    nlink_t Names(const std::string& name)
    {
        struct stat info;
        return lstat(Path(name).c_str(), &info) == 0 ? info.st_nlink : 0;
    }

    // The ways a name can lead outside: each plants at the name.
    struct TPlant {
        const char* kind;
        std::function<void(const std::string& at)> plant;
    };
    std::vector<TPlant> Links()
    {
        return {
            {"link to a file outside", [this](const std::string& at) { fs::create_symlink(Path("outside"), at); }},
            {"link to nowhere", [this](const std::string& at) { fs::create_symlink(Path("nowhere"), at); }},
            {"link loop", [](const std::string& at) { fs::create_symlink(at, at); }},
            {"hard link to a file outside",
             [this](const std::string& at) { fs::create_hard_link(Path("outside"), at); }},
        };
    }

    TTempFolder mTemp;
    TLinuxFileSystem mFiles;
    TFakeFileSystem mFake;
};

// Every mode that writes, on the real service and on the fake: the file
// outside keeps its bytes, nothing is made where a link points, and the name
// holds a file of its own with what was written; the report hears of the
// link.
TEST_F(FileAtNameTest, NoWriteGoesThroughALinkAtTheName)
{
    for (IFileSystem* files : {static_cast<IFileSystem*>(&mFiles), static_cast<IFileSystem*>(&mFake)}) {
        for (const char* mode : {"wb", "wt", "w", "ab", "at", "a"}) {
            for (const TPlant& link : Links()) {
                SCOPED_TRACE(std::string(mode) + ", " + link.kind);
                WriteRaw(Path("outside"), "outside");
                fs::remove(Path("written"));
                link.plant(Path("written"));
                gHeard.clear();

                auto file = files->Open(Path("written"), mode);
                ASSERT_TRUE(file);
                EXPECT_EQ(file->Write("new", 3), 3u);
                EXPECT_TRUE(file->Close());

                EXPECT_EQ(FileContents(Path("outside")), "outside");
                EXPECT_FALSE(Exists("nowhere"));
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path("written"))));
                EXPECT_EQ(Names("written"), 1u);
                EXPECT_EQ(FileContents(Path("written")), "new");
                EXPECT_EQ(gHeard, (std::vector<THeard>{{Path("written"), EFoundAtName::Link, ""}}));
            }
        }
    }
}

// A plain file of the game's is written in place, without a word; a link is
// still read through, but a link loop is refused and told, as a folder is.
TEST_F(FileAtNameTest, ReadsFollowLinksAndALoopIsTold)
{
    WriteRaw(Path("plain"), "old");
    auto file = mFiles.Open(Path("plain"), "ab");
    ASSERT_TRUE(file);
    file->Write("er", 2);
    file->Close();
    EXPECT_EQ(FileContents(Path("plain")), "older");

    fs::create_symlink(Path("plain"), Path("link"));
    EXPECT_TRUE(mFiles.Open(Path("link"), "rb"));
    EXPECT_TRUE(gHeard.empty());

    fs::create_symlink(Path("loop"), Path("loop"));
    errno = 0;
    EXPECT_FALSE(mFiles.Open(Path("loop"), "rb"));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_FALSE(mFiles.MapFile(Path("loop")));
    EXPECT_FALSE(mFiles.Access(Path("loop"), ACCESS_EXISTS));
    EXPECT_EQ(gHeard, std::vector<THeard>(3, {Path("loop"), EFoundAtName::NotRegularFile, ""}));
}

// Whatever is at a name cleared for a new file goes, and the name is free:
// a folder with content is moved aside whole, to the next free name.
TEST_F(FileAtNameTest, ClearingANameKeepsWhatWasThereOutOfHarmsWay)
{
    const struct {
        const char* kind;
        std::function<void(const std::string& at)> plant;
        EFoundAtName found;
        const char* movedTo;
    } cases[] = {
        {"nothing", [](const std::string&) {}, EFoundAtName::Nothing, ""},
        {"a file left by a crash", [](const std::string& at) { WriteRaw(at, "half"); }, EFoundAtName::Nothing, ""},
        {"a link to a file outside", [this](const std::string& at) { fs::create_symlink(Path("outside"), at); },
         EFoundAtName::Link, ""},
        {"a link loop", [](const std::string& at) { fs::create_symlink(at, at); }, EFoundAtName::Link, ""},
        {"a hard link to a file outside", [this](const std::string& at) { fs::create_hard_link(Path("outside"), at); },
         EFoundAtName::Link, ""},
        {"a FIFO", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, EFoundAtName::Removed, ""},
        {"an empty folder", [](const std::string& at) { fs::create_directory(at); }, EFoundAtName::Removed, ""},
        {"a folder with a file", [](const std::string& at) { fs::create_directories(at + "/kept"); },
         EFoundAtName::MovedAside, "name.tmp.aside"},
        {"another folder with a file", [](const std::string& at) { fs::create_directories(at + "/kept"); },
         EFoundAtName::MovedAside, "name.tmp.aside2"},
    };
    WriteRaw(Path("outside"), "outside");
    for (IFileSystem* files : {static_cast<IFileSystem*>(&mFiles), static_cast<IFileSystem*>(&mFake)}) {
        fs::remove_all(Path("name.tmp.aside"));
        fs::remove_all(Path("name.tmp.aside2"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.kind);
            c.plant(Path("name.tmp"));
            gHeard.clear();

            EXPECT_TRUE(files->ClearName(Path("name.tmp")));
            EXPECT_FALSE(Exists("name.tmp"));
            EXPECT_TRUE(files->Open(Path("name.tmp"), "wbx"));
            fs::remove(Path("name.tmp"));
            EXPECT_EQ(FileContents(Path("outside")), "outside");
            if (c.found == EFoundAtName::Nothing) {
                EXPECT_TRUE(gHeard.empty());
            } else {
                EXPECT_EQ(gHeard, (std::vector<THeard>{
                                      {Path("name.tmp"), c.found, *c.movedTo ? Path(c.movedTo) : std::string()}}));
            }
            if (*c.movedTo) {
                EXPECT_TRUE(fs::is_directory(Path(std::string(c.movedTo) + "/kept")));
            }
        }
    }

    // A name that cannot be cleared says why.
    mFake.SetReadOnly(mTemp.Path(), true);
    fs::create_directory(Path("name.tmp"));
    errno = 0;
    EXPECT_FALSE(mFake.ClearName(Path("name.tmp")));
    EXPECT_EQ(errno, EACCES);
}

}  // namespace
