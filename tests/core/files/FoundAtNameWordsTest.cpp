// What the log says of a link found at a name a file is written, updated or
// cleared under matches what was done there: "the file made new" only where
// a file now stands in the link's place.

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "host/system/FileSystem.h"
#include "host/system/LinuxSingleInstance.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;

// The constructor points the log into the test's own root, where GetLogPath lets the test read it
// back; the destructor passes null so that the setting does not outlast the test.
class FoundAtNameWords : public FileLayerTest {
protected:
    FoundAtNameWords() { SetLogFolder((host.Root() + "/log").c_str()); }
    ~FoundAtNameWords() override { SetLogFolder(nullptr); }
};

TEST_F(FoundAtNameWords, ALinkClearedIsSaidToBeMadeNewOnlyWhereAFileIsMade)
{
    const std::string folder = UserFolder(), outside = host.Root() + "/outside.txt";
    // The folder is acquired first because the last case acts as its holder.
    TLinuxSingleInstance holder;
    ASSERT_EQ(holder.TryAcquire(folder), EInstanceResult::Acquired);
    // Of these actions only "wb" creates a missing file. "r+b" needs one that exists, so once the
    // link is gone nothing stands at the name. Each case has its own name, as create_symlink
    // throws where something already stands.
    const struct {
        const char* what;
        std::string name;
        std::function<void(const std::string& path)> act;
        bool fileMade;
    } cases[] = {
        {"a file written", "written.txt", [](const std::string& path) { HostFiles().Open(path, "wb"); }, true},
        {"a file updated", "updated.txt", [](const std::string& path) { HostFiles().Open(path, "r+b"); }, false},
        {"a name cleared for a file", "cleared.txt", [](const std::string& path) { HostFiles().ClearName(path); },
         false},
        {"the call's name cleared by the holder", "instance.call", [&](const std::string&) { holder.TakeCall(folder); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder + "/" + c.name;
        WriteBytes(outside, "outside");
        fs::create_symlink(outside, path);
        // The log's size before the action lets each case judge just the text its own action
        // added.
        const size_t logged = FileContents(GetLogPath()).size();
        c.act(path);
        const std::string said = FileContents(GetLogPath()).substr(logged);
        EXPECT_NE(said.find("\"" + path + "\" was a link; the link alone was removed"), std::string::npos) << said;
        EXPECT_EQ(said.find("made new") != std::string::npos, c.fileMade) << said;
        // symlink_status looks at the name itself; plain status would follow a surviving link to
        // outside.txt and report a regular file.
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(path)), c.fileMade);
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(path)));
        EXPECT_EQ(FileContents(outside), "outside");
    }
}

}  // namespace
