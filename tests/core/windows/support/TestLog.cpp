/*
 * Sends the log to a folder of its own while the object lives, and reads back its messages without
 * their line prefixes.
 */
#include "tests/core/windows/support/TestLog.h"

#include <fstream>

#include "core/base/Log.h"

TestLog::TestLog()
{
    SetLogFolder(mFolder.Path().c_str());
}

TestLog::~TestLog()
{
    SetLogFolder(nullptr);
}

std::vector<std::string> TestLog::Messages() const
{
    std::vector<std::string> messages;
    std::ifstream log(mFolder.Path() + "/logfile.txt");
    for (std::string line; std::getline(log, line);)
        messages.push_back(line.substr(line.find(": ") + 2));
    return messages;
}
