#pragma once

#include <string>

#include <gtest/gtest.h>

#include "host/system/FakeHost.h"

class TFile;

// The file layer over a fake host in a fresh temporary root: the working
// folder is "<root>/work", and the user, common and desktop folders are set.
// Every process-wide table of the file layer is emptied afterwards.
class FileLayerTest : public ::testing::Test {
protected:
    FileLayerTest();
    ~FileLayerTest() override;

    // Absolute path of a path relative to the working folder.
    std::string Work(const std::string& relative) const;
    std::string UserFolder();
    std::string CommonFolder();

    // Writes bytes to an absolute path, making its folders.
    static void WriteBytes(const std::string& path, const std::string& bytes);
    static bool Exists(const std::string& path);
    // Reads a handle to its end.
    static std::string ReadAll(TFile& file);

    TFakeHost host;
};
