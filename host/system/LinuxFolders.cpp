/*
 * Works out where the special folders are from environment variables, the user database and
 * user-dirs.dirs. Locate tries the sources in order, PathOf trims the result, and both interface
 * methods start from PathOf; GetSpecialFolder alone goes on to check the disk and may make the
 * folder. An empty string stands for an unknown place. Nothing is cached, so a changed variable
 * counts from the next call.
 */
#include "host/system/LinuxFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

TLinuxFolders::TLinuxFolders(TEnvironment environment) : mEnvironment(std::move(environment))
{
    // The member is tested because the parameter has been moved from. Calling an empty
    // std::function throws, so Variable relies on one being set here.
    if (!mEnvironment)
        mEnvironment = [](const char* name) { return static_cast<const char*>(getenv(name)); };
}

std::string TLinuxFolders::Variable(const char* name) const
{
    const char* value = mEnvironment(name);
    // Relative values are invalid under the XDG rules and are ignored.
    return (value && value[0] == '/') ? value : "";
}

std::string TLinuxFolders::Home() const
{
    std::string home = Variable("HOME");
    if (!home.empty())
        return home;
    // getpwuid returns storage that later calls may overwrite; the path is copied into the
    // returned string at once.
    if (passwd* entry = getpwuid(getuid())) {
        if (entry->pw_dir && entry->pw_dir[0] == '/')
            return entry->pw_dir;
    }
    return "";
}

// Reads XDG_DESKTOP_DIR="$HOME/..." or an absolute path from user-dirs.dirs.
std::string TLinuxFolders::DesktopFromUserDirs(const std::string& configHome) const
{
    std::ifstream in(configHome + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DESKTOP_DIR=\"";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        size_t end = line.find('"', key.size());
        if (end == std::string::npos)
            return "";
        std::string value = line.substr(key.size(), end - key.size());
        // With a home of "/home/user", the value "$HOME/Desk" becomes "/home/user/Desk".
        if (value.compare(0, 5, "$HOME") == 0)
            value = Home() + value.substr(5);
        return (!value.empty() && value[0] == '/') ? value : "";
    }
    return "";
}

std::string TLinuxFolders::Locate(ESpecialFolder folder) const
{
    std::string home = Home();
    // Worked out before the switch because two folders need it: common data is this folder, and
    // the desktop may be named in a file inside it.
    std::string configHome = Variable("XDG_CONFIG_HOME");
    if (configHome.empty() && !home.empty())
        configHome = home + "/.config";
    switch (folder) {
    case ESpecialFolder::UserData: {
        std::string dataHome = Variable("XDG_DATA_HOME");
        if (dataHome.empty() && !home.empty())
            dataHome = home + "/.local/share";
        return dataHome;
    }
    case ESpecialFolder::CommonData:
        return configHome;
    case ESpecialFolder::Desktop: {
        std::string desktop = Variable("XDG_DESKTOP_DIR");
        if (desktop.empty() && !configHome.empty())
            desktop = DesktopFromUserDirs(configHome);
        if (desktop.empty() && !home.empty())
            desktop = home + "/Desktop";
        return desktop;
    }
    }
    return "";
}

std::string TLinuxFolders::PathOf(ESpecialFolder folder) const
{
    std::string located = Locate(folder);
    // "/data//" becomes "/data", while the root stays "/".
    while (located.size() > 1 && located.back() == '/')
        located.pop_back();
    return located;
}

bool TLinuxFolders::LocateSpecialFolder(ESpecialFolder folder, std::string& path)
{
    path = PathOf(folder);
    return !path.empty();
}

bool TLinuxFolders::GetSpecialFolder(ESpecialFolder folder, bool create, std::string& path)
{
    const std::string located = PathOf(folder);
    if (located.empty())
        return false;
    // The desktop is the user's own: the game writes nothing there unless a
    // player asks it to, so a user without one is not given one.
    if (!FindOrMakeFolder(located, create && folder != ESpecialFolder::Desktop))
        return false;
    // Written only on success, so a failed call leaves the caller's string alone;
    // LocateSpecialFolder empties it instead.
    path = located;
    return true;
}
