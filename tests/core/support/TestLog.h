#pragma once

#include <string>
#include <vector>

#include "host/system/TempFolder.h"

// The framework's log in a temporary folder for the lifetime of this object.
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
