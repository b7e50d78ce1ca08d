// What stands where the game keeps a file but is not a regular file (a FIFO
// named "prefs.dat", a folder named like a saved game) is not opened, by the
// file handles nor by the host's files the store reads through; the open
// fails as for a missing file, and the log names it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/base/Log.h"
#include "core/files/File.h"
#include "core/files/FileSystem.h"
#include "host/system/FileSystem.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/support/FileContents.h"

namespace {

class RegularFilesOnly : public FileLayerTest {
protected:
    RegularFilesOnly() { SetLogFolder((host.Root() + "/log").c_str()); }
    ~RegularFilesOnly() override { SetLogFolder(nullptr); }

    // The log's lines that name the file.
    int LinesNaming(const std::string& name)
    {
        const std::string log = FileContents(GetLogPath());
        int lines = 0;
        for (size_t at = log.find(name); at != std::string::npos; at = log.find(name, log.find('\n', at)))
            ++lines;
        return lines;
    }
};

TEST_F(RegularFilesOnly, AFifoOrAFolderIsRefusedAndLogged)
{
    std::filesystem::create_directories(UserFolder() + "/Ann_1234");
    const std::string fifo = UserFolder() + "/prefs.dat";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Held open at both ends, so that no open would wait for a peer.
    const int peer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(peer, 0);

    TFile file;
    EXPECT_FALSE(file.Open("user:prefs.dat", kReadBinary));
    EXPECT_FALSE(file.Open("user:prefs.dat", kWriteBinary));
    EXPECT_FALSE(HostFiles().Open(fifo, "rb"));
    EXPECT_EQ(errno, ENXIO);  // the reason stays the caller's
    EXPECT_FALSE(file.Open("user:Ann_1234", kReadBinary));
    close(peer);

    // Told at the first open; the two after it are counted, not written again.
    EXPECT_EQ(LinesNaming("prefs.dat\" is not a regular file"), 1);
    EXPECT_EQ(LinesNaming("Ann_1234\" is not a regular file"), 1);
    struct stat info;
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    // A file that is missing is refused as ever, without a word.
    EXPECT_FALSE(file.Open("user:missing.dat", kReadBinary));
    EXPECT_EQ(LinesNaming("missing.dat"), 0);
}

}  // namespace
