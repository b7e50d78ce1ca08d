// The claim on the data folder over the real folder claim and the real files,
// with the log in the folder, as the game runs them.

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "host/system/LinuxFileSystem.h"
#include "host/system/LinuxSingleInstance.h"
#include "host/system/TempFolder.h"
#include "tests/support/FileContents.h"
#include "win32/platform/ClaimedFolderFiles.h"
#include "win32/platform/DataFolderClaim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A look for calls clears what stands at the call's name and tells the log,
// whose file asks the same claim: the look lets the claim go before it
// tells (it once waited on itself for good).
TEST(DataFolderClaim, WhatALookClearsAtTheCallsNameIsToldInTheLogOfTheFolder)
{
    TTempFolder temp;
    const std::string folder = temp.Path() + "/game";
    TLinuxSingleInstance instance;
    TDataFolderClaim claim(instance);
    ASSERT_EQ(claim.Make(folder), EInstanceResult::Acquired);
    TLinuxFileSystem disk;
    TClaimedFolderFiles files(disk, claim);
    SetFileSystemHost(&files, nullptr);
    HostFiles();  // the log hears what the files find at a name from now on
    SetLogFolder(folder.c_str());
    std::filesystem::create_directories(folder + "/instance.call/kept");

    EXPECT_FALSE(claim.TakeCall());
    const std::string log = FileContents(folder + "/logfile.txt");
    EXPECT_NE(log.find("\"" + folder + "/instance.call\" was a folder; it was moved aside to \"" + folder +
                       "/instance.call.aside\""),
              std::string::npos)
        << log;
    EXPECT_TRUE(std::filesystem::exists(folder + "/instance.call.aside/kept"));
    SetLogFolder(nullptr);
    SetFileSystemHost(nullptr, nullptr);
}

}  // namespace
