#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/system/FakeFileSystem.h"
#include "host/system/LinuxFileSystem.h"
#include "host/system/TempFolder.h"
#include "tests/host/system/support/FileHelpers.h"
#include "tests/support/FileContents.h"

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) { return mTemp.Path() + "/" + name; }

    TTempFolder mTemp;
    TLinuxFileSystem mFiles;
};

TEST_F(FileSystemTest, FailedOpenLeavesAReason)
{
    errno = 0;
    EXPECT_FALSE(mFiles.Open(Path("missing.lua"), "rb"));
    EXPECT_STREQ(strerror(errno), "No such file or directory");

    mkdir(Path("folder").c_str(), 0755);
    EXPECT_FALSE(mFiles.Open(Path("folder"), "rb"));
    EXPECT_EQ(errno, EISDIR);

    EXPECT_FALSE(mFiles.Open(Path("no/such/folder/new.txt"), "wb"));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(mFiles.Open("", "rb"));
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileSystemTest, FolderOperations)
{
    ASSERT_TRUE(mFiles.MakeFolder(Path("a/b/c")));
    EXPECT_TRUE(mFiles.MakeFolder(Path("a/b/c")));  // already there
    EXPECT_TRUE(mFiles.IsFolder(Path("a/b")));
    WriteRaw(Path("a/z.txt"), "z");
    WriteRaw(Path("a/B.txt"), "b");
    EXPECT_FALSE(mFiles.MakeFolder(Path("a/z.txt/sub")));

    std::vector<TFolderEntry> entries;
    ASSERT_TRUE(mFiles.ListFolder(Path("a"), entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "B.txt");
    EXPECT_FALSE(entries[0].isFolder);
    EXPECT_EQ(entries[1].name, "b");
    EXPECT_TRUE(entries[1].isFolder);
    EXPECT_EQ(entries[2].name, "z.txt");
    EXPECT_FALSE(mFiles.ListFolder(Path("nothing"), entries));
}

TEST_F(FileSystemTest, RenameReplacesAndRemoveDeletes)
{
    WriteRaw(Path("new.tmp"), "new");
    WriteRaw(Path("prefs.dat"), "old");
    ASSERT_TRUE(mFiles.Rename(Path("new.tmp"), Path("prefs.dat")));
    EXPECT_EQ(FileContents(Path("prefs.dat")), "new");
    EXPECT_FALSE(mFiles.Access(Path("new.tmp"), ACCESS_EXISTS));
    EXPECT_TRUE(mFiles.Access(Path("prefs.dat"), ACCESS_READ_WRITE));

    EXPECT_TRUE(mFiles.Remove(Path("prefs.dat")));
    EXPECT_FALSE(mFiles.Remove(Path("prefs.dat")));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(mFiles.Rename(Path("gone"), Path("other")));
}

TEST_F(FileSystemTest, FullPathIsAbsoluteAndClean)
{
    EXPECT_EQ(mFiles.FullPath("/a/b/../c/./d/"), "/a/c/d");
    EXPECT_EQ(mFiles.FullPath("\\a\\b"), "/a/b");
    std::string relative = mFiles.FullPath("x/y");
    ASSERT_FALSE(relative.empty());
    EXPECT_EQ(relative[0], '/');
    EXPECT_EQ(relative.substr(relative.size() - 4), "/x/y");
    EXPECT_EQ(mFiles.FullPath(""), "");
}

TEST_F(FileSystemTest, MappingAWholeFile)
{
    WriteRaw(Path("pack.qzp"), std::string("QZPK\0\1", 6));
    auto mapping = mFiles.MapFile(Path("pack.qzp"));
    ASSERT_TRUE(mapping);
    ASSERT_EQ(mapping->Size(), 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapping->Data()), 6), std::string("QZPK\0\1", 6));

    WriteRaw(Path("empty.qzp"), "");
    EXPECT_FALSE(mFiles.MapFile(Path("empty.qzp")));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_FALSE(mFiles.MapFile(Path("missing.qzp")));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(mFiles.MapFile(mTemp.Path()));
    EXPECT_EQ(errno, EISDIR);
}

// A FIFO named like a player's file would stop the caller until something
// wrote to it; a device or a folder holds no file of the game. Each is
// refused at once, in every mode and by the fake as by the real service, and
// left as it was.
TEST_F(FileSystemTest, OnlyRegularFilesAreOpened)
{
    const std::string fifo = Path("prefs.dat");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Held open at both ends, so that not even an open that waits for a peer
    // would wait: what refuses the FIFO is its kind.
    const int peer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(peer, 0);
    mkdir(Path("folder").c_str(), 0755);

    const struct {
        std::string path;
        int error;
    } cases[] = {{fifo, ENXIO}, {"/dev/null", ENXIO}, {Path("folder"), EISDIR}};
    TFakeFileSystem fake;
    for (IFileSystem* files : {static_cast<IFileSystem*>(&mFiles), static_cast<IFileSystem*>(&fake)}) {
        for (const auto& c : cases) {
            for (const char* mode : {"rb", "rt", "wb", "ab"}) {
                errno = 0;
                EXPECT_FALSE(files->Open(c.path, mode)) << c.path << " " << mode;
                EXPECT_EQ(errno, c.error) << c.path << " " << mode;
            }
            errno = 0;
            EXPECT_FALSE(files->MapFile(c.path)) << c.path;
            EXPECT_EQ(errno, c.error) << c.path;
        }
    }
    close(peer);

    struct stat info;
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(mFiles.IsFolder(Path("folder")));
}

// "x" makes a file only where nothing is: an existing file, a link to one
// and a link to nowhere are each refused with EEXIST and left as they were,
// by the fake as by the real service; nothing is made where a link points.
TEST_F(FileSystemTest, ExclusiveCreationNeverFollowsALink)
{
    WriteRaw(Path("outside.txt"), "outside");
    TFakeFileSystem fake;
    for (IFileSystem* files : {static_cast<IFileSystem*>(&mFiles), static_cast<IFileSystem*>(&fake)}) {
        for (const char* mode : {"wbx", "wtx", "wx"}) {
            SCOPED_TRACE(mode);
            unlink(Path("new.tmp").c_str());
            auto created = files->Open(Path("new.tmp"), mode);
            ASSERT_TRUE(created);
            EXPECT_EQ(created->Write("new\n", 4), 4u);
            EXPECT_TRUE(created->Close());
            EXPECT_EQ(FileContents(Path("new.tmp")).substr(0, 3), "new");

            unlink(Path("link.tmp").c_str());
            unlink(Path("dangling.tmp").c_str());
            ASSERT_EQ(symlink(Path("outside.txt").c_str(), Path("link.tmp").c_str()), 0);
            ASSERT_EQ(symlink(Path("nowhere.txt").c_str(), Path("dangling.tmp").c_str()), 0);
            for (const char* name : {"new.tmp", "link.tmp", "dangling.tmp"}) {
                errno = 0;
                EXPECT_FALSE(files->Open(Path(name), mode)) << name;
                EXPECT_EQ(errno, EEXIST) << name;
            }
            EXPECT_EQ(FileContents(Path("outside.txt")), "outside");
            EXPECT_FALSE(files->Access(Path("nowhere.txt"), ACCESS_EXISTS));
        }
    }
}

TEST_F(FileSystemTest, MissingPathsAreFoundWithoutRegardToCase)
{
    mFiles.MakeFolder(Path("Assets/Scripts"));
    WriteRaw(Path("Assets/Scripts/Start.lua"), "print(1)");

    auto file = mFiles.Open(Path("assets/SCRIPTS/start.LUA"), "rb");
    ASSERT_TRUE(file);
    char text[8];
    EXPECT_EQ(file->Read(text, 8), 8u);
    EXPECT_TRUE(mFiles.Access(Path("ASSETS/scripts/START.lua"), ACCESS_READ));
    EXPECT_TRUE(mFiles.IsFolder(Path("assets\\scripts")));
    EXPECT_TRUE(mFiles.MapFile(Path("assets/scripts/start.lua")));

    // A new file keeps the caller's spelling in the existing folders.
    EXPECT_EQ(mFiles.ResolvePath(Path("assets/scripts/New.lua")), Path("Assets/Scripts/New.lua"));
    auto created = mFiles.Open(Path("ASSETS/scripts/New.lua"), "wb");
    ASSERT_TRUE(created);
    created->Close();
    EXPECT_EQ(FileContents(Path("Assets/Scripts/New.lua")), "");

    // Writing over a case variant replaces it rather than making a second file.
    auto over = mFiles.Open(Path("assets/scripts/START.LUA"), "wb");
    over->Write("x", 1);
    over->Close();
    EXPECT_EQ(FileContents(Path("Assets/Scripts/Start.lua")), "x");

    // The rest of a path below a missing folder is kept as given.
    EXPECT_EQ(mFiles.ResolvePath(Path("assets/Nope/File.TXT")), Path("Assets/Nope/File.TXT"));
}

TEST_F(FileSystemTest, ExactNameWinsOverCaseVariants)
{
    WriteRaw(Path("b.txt"), "lower");
    WriteRaw(Path("B.txt"), "upper");
    EXPECT_EQ(mFiles.ResolvePath(Path("b.txt")), Path("b.txt"));
    EXPECT_EQ(mFiles.ResolvePath(Path("B.TXT")), Path("B.txt"));  // first in byte order
}

}  // namespace
