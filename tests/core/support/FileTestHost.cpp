/*
 * Points the process-wide file layer at a fake host for the length of one test and takes it back
 * afterwards. The constructor installs the host first and then hands the folders that host reports
 * to the layer; the destructor clears the tables and folders and detaches the host last. The
 * remaining functions build paths below the host's root or reach the disk directly, past the
 * layer, except for ReadAll, which reads through a TFile.
 */
#include "tests/core/support/FileTestHost.h"

#include <filesystem>
#include <fstream>

#include "core/files/File.h"
#include "core/files/FileNameMap.h"
#include "core/files/FileSystem.h"
#include "core/files/PackFiles.h"
#include "core/files/VirtualFiles.h"

FileLayerTest::FileLayerTest()
{
    SetFileSystemHost(&host.Files(), &host.Folders());
    std::string user, common, desktop;
    host.Folders().GetSpecialFolder(ESpecialFolder::UserData, true, user);
    host.Folders().GetSpecialFolder(ESpecialFolder::CommonData, true, common);
    host.Folders().GetSpecialFolder(ESpecialFolder::Desktop, true, desktop);
    SetDataFolders(user.c_str(), common.c_str(), desktop.c_str());
}

FileLayerTest::~FileLayerTest()
{
    GetFileNameMap().Clear();
    ClearExclusionList();
    UnmountAllPacks();
    SetDataFolders("", "", "");
    SetDataFolderPublisher("");
    // The host is a member and is destroyed after this body, so the layer must let go of its
    // pointers here.
    SetFileSystemHost(nullptr, nullptr);
}

std::string FileLayerTest::Work(const std::string& relative) const { return host.Root() + "/work/" + relative; }

std::string FileLayerTest::UserFolder() { return host.Folders().PathOf(ESpecialFolder::UserData); }

std::string FileLayerTest::CommonFolder() { return host.Folders().PathOf(ESpecialFolder::CommonData); }

void FileLayerTest::WriteBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a test opens the file. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

bool FileLayerTest::Exists(const std::string& path) { return std::filesystem::exists(path); }

std::string FileLayerTest::ReadAll(TFile& file)
{
    std::string text;
    char buffer[7];  // small, so that reads straddle line ends
    // Only a read of 0 bytes ends the loop; a short read does not.
    for (uint32_t n; (n = file.Read(buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    return text;
}
