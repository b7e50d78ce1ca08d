#pragma once
#include <functional>

#include "host/system/Folders.h"

// The special folders on Linux, after the XDG base-directory rules:
// user data is $XDG_DATA_HOME (else ~/.local/share); common data, which on
// Windows is shared by every user of the machine and holds settings such as
// the display mode, is $XDG_CONFIG_HOME (else ~/.config), since Linux has no
// machine-wide folder a player may write to; the desktop is $XDG_DESKTOP_DIR,
// else the XDG_DESKTOP_DIR line of user-dirs.dirs, else ~/Desktop, and is
// never made: a missing desktop is a missing folder.
class TLinuxFolders : public IFolders {
public:
    using TEnvironment = std::function<const char*(const char* name)>;

    explicit TLinuxFolders(TEnvironment environment = nullptr);

    bool GetSpecialFolder(ESpecialFolder folder, bool create, std::string& path) override;
    bool LocateSpecialFolder(ESpecialFolder folder, std::string& path) override;
    // Where the folder is, whether or not it exists yet; "" when unknown.
    std::string PathOf(ESpecialFolder folder) const;

private:
    std::string Variable(const char* name) const;
    std::string Home() const;
    std::string DesktopFromUserDirs(const std::string& configHome) const;
    std::string Locate(ESpecialFolder folder) const;

    TEnvironment mEnvironment;
};
