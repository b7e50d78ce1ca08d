#pragma once
// The switches the run function reads from the command line. Each is found
// by a plain search of the whole line, as the program always has.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TRunOptions {
    bool embedded = false;           // "-wnd=<hex handle>"
    uint32_t parentWindow = 0;
    bool allowMultiple = false;      // "--multiple" (or "-wnd=")
    std::optional<std::string> cheatCode;  // "--cheat <code>"
    bool msn = false, zylom = false, aol = false;
    bool embeddedTest = false;       // "--axtest"
    bool externalHost = false;       // "-pq="
    std::optional<std::string> workingDirectory;  // "-wd="
    std::optional<std::string> hostProgram;       // "-host="
    std::vector<std::pair<std::string, std::string>> options;  // "options=k=v&k=v"
};

TRunOptions ReadRunOptions(const std::string& commandLine);
