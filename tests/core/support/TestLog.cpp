/*
 * Sends the log to a private folder and gives it back to the host's files at the end. Messages
 * reads the file afresh on each call, so it also sees lines written since the last one.
 */
#include "tests/core/support/TestLog.h"

#include <fstream>

#include "core/base/Log.h"
#include "core/files/FileSystem.h"

TestLog::TestLog()
{
    SetLogFiles(nullptr);
    SetLogFolder(mFolder.Path().c_str());
}

TestLog::~TestLog()
{
    SetLogFolder(nullptr);
    SetLogFiles(&HostFiles());
}

std::vector<std::string> TestLog::Messages() const
{
    std::vector<std::string> messages;
    std::ifstream log(mFolder.Path() + "/logfile.txt");
    // The text up to the first ": " is dropped; later ones stay in the message.
    for (std::string line; std::getline(log, line);)
        messages.push_back(line.substr(line.find(": ") + 2));
    return messages;
}

std::vector<std::string> TestLog::MessagesWith(const std::string& text) const
{
    std::vector<std::string> lines;
    for (const std::string& line : Messages())
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
    return lines;
}
