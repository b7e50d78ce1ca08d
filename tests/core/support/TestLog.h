#pragma once

#include <string>
#include <vector>

#include "host/system/TempFolder.h"

// The framework's log in a temporary folder for the lifetime of this object,
// written through the process's own files: the faults a test plants in the
// files it installs (a full disk) do not keep its lines out.
class TestLog {
public:
    TestLog();
    ~TestLog();

    // The messages of the lines written so far, without their time stamps.
    std::vector<std::string> Messages() const;
    // The messages that contain the text.
    std::vector<std::string> MessagesWith(const std::string& text) const;

private:
    TTempFolder mFolder;
};
