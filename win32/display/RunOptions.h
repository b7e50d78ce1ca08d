#pragma once
// The switches the run function reads from the command line, each from an
// argument of its own (core/settings/SettingsCommandLine), never from inside
// another option's value. The texts behind "-wnd=", "-wd=", "--cheat" and
// "options=" are read by the settings. They lie with the display, which
// reads them through IDisplayPlatform, so that it needs nothing of platform/.

#include <cstdint>
#include <optional>
#include <string>

struct TRunOptions {
    bool embedded = false;      // "-wnd=" or "--axtest"
    bool parentSwitch = false;  // "-wnd=<hex handle>"
    uint64_t parentWindow = 0;
    bool allowMultiple = false;  // "--multiple" (or "-wnd=")
    bool msn = false, zylom = false, aol = false;
    bool embeddedTest = false;                    // "--axtest"
    bool externalHost = false;                    // "-pq="
    std::optional<std::string> workingDirectory;  // "-wd="
    std::optional<std::string> hostProgram;       // "-host="
};

TRunOptions ReadRunOptions(const std::string& commandLine);
