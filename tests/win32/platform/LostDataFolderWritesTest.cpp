// Every kind of write the framework makes into the user data folder, tried
// once the folder was moved away and another copy of the game took the one
// put in its place: each is refused, and the other copy's folder stays as
// that copy left it, its links and its log included.

#include "core/base/Log.h"
#include "core/files/File.h"
#include "core/files/FileSystem.h"
#include "core/files/SafeFileWriter.h"
#include "core/files/VirtualFiles.h"
#include "core/settings/PrefsDamagedFile.h"
#include "core/settings/StoredFileLink.h"
#include "host/system/FileSystem.h"
#include "tests/core/support/FolderFiles.h"
#include "tests/support/PlatformFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

class LostDataFolderWrites : public PlatformFixture {};

TEST_F(LostDataFolderWrites, EveryKindOfWriteIsRefused)
{
    gameDataFolders = true;
    Start();
    const std::string folder = GetUserDataFolder().CStr();
    SetLogFolder(folder.c_str());
    TraceLog("this copy's first line");

    // The folder moved away, and a copy of it taken by another copy of the
    // game: its players, a saved game kept on another drive through a link,
    // one it could not read, what a crash left at a temporary name, its log.
    const std::string movedAway = host.Root() + "/moved away";
    fs::rename(folder, movedAway);
    const std::shared_ptr<TFakeInstanceRegistry> registry = host.Instance().Registry();
    registry->Replace(folder, movedAway);
    TFakeSingleInstance other(registry);
    ASSERT_EQ(other.TryAcquire(folder), EInstanceResult::Acquired);
    const std::string drive = host.Root() + "/drive", outside = host.Root() + "/outside.dat";
    // Planted anew before each write, so that each is seen on its own.
    auto plant = [&] {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder + "/prefs.dat") << "the other copy's players";
        std::ofstream(folder + "/Bo.sav") << "damaged";
        std::ofstream(folder + "/prefs.dat.tmp") << "left by a crash";
        std::ofstream(folder + "/logfile.txt") << "the other copy's log\n";
        fs::create_directories(drive);
        std::ofstream(drive + "/Ann.sav") << "Ann's game";
        fs::create_symlink(drive + "/Ann.sav", folder + "/Ann.sav");
        std::ofstream(outside) << "a file of this copy's own";
    };
    plant();
    const std::vector<std::string> taken = FolderListing(folder);

    const std::vector<uint8_t> bytes = {'x'};
    auto at = [&](const char* name) { return TString((folder + "/" + name).c_str()); };
    auto opens = [](const char* name, int mode) { return TFile().Open(name, mode); };
    const struct {
        const char* kind;
        std::function<bool()> write;
    } writes[] = {
        {"a stored file replaced", [&] { return WriteFileReplacing(at("prefs.dat"), bytes); }},
        {"a link kept beside the stored file written at its name",
         [&] { return ReplaceStoredFile(at("Ann.sav"), bytes); }},
        {"a damaged file kept aside", [&] { return MoveDamagedFileAside(at("Bo.sav")).Length() > 0; }},
        {"a file removed", [&] { return DeleteUserFile("user:Bo.sav"); }},
        {"a name cleared", [&] { return HostFiles().ClearName(folder + "/prefs.dat.tmp"); }},
        {"a folder made", [&] { return HostFiles().MakeFolder(folder + "/new"); }},
        {"a file made in a new folder", [&] { return opens("user:new/Cy.sav", kWriteBinary); }},
        {"a file opened to write", [&] { return opens("user:prefs.dat", kWriteBinary); }},
        {"a file opened to append", [&] { return opens("user:metrics.txt", kAppendBinary); }},
        {"a file opened to update", [&] { return HostFiles().Open(folder + "/prefs.dat", "r+b") != nullptr; }},
        {"a link made", [&] { return HostFiles().MakeLink(folder + "/Ann.sav.link", drive + "/Ann.sav"); }},
        {"a file renamed into the folder", [&] { return HostFiles().Rename(outside, folder + "/prefs.dat"); }},
        {"a file renamed out of the folder", [&] { return HostFiles().Rename(folder + "/prefs.dat", outside); }},
        // The log says nothing of itself: the folder is the proof.
        {"the log turned and written",
         [&] {
             SetLogFolder(folder.c_str());
             TraceLog("a line");
             return false;
         }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.kind);
        plant();
        EXPECT_FALSE(w.write());
        EXPECT_EQ(FolderListing(folder), taken);
    }
    EXPECT_EQ(FolderListing(drive), std::vector<std::string>{"Ann.sav: Ann's game"});
    SetLogFolder(nullptr);
}

}  // namespace
