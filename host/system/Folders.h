#pragma once
#include <string>

// Special folders, numbered as the system names them (CSIDL values).
enum class ESpecialFolder {
    Desktop = 0x00,
    UserData = 0x1A,
    CommonData = 0x23,
};

// Where the player's and the machine's data live (SHGetSpecialFolderPath).
class IFolders {
public:
    virtual ~IFolders() = default;

    // The folder's path without a final "/". With create, a missing folder is
    // made (with its parents). False when the folder is unknown or missing and
    // could not (or was not asked to) be made.
    virtual bool GetSpecialFolder(ESpecialFolder folder, bool create, std::string& path) = 0;
    // Where the folder is, whether or not it exists yet; nothing is made.
    // False when the system names no such folder.
    virtual bool LocateSpecialFolder(ESpecialFolder folder, std::string& path) = 0;
};

// For implementations: true when the folder exists, after making it (with its
// parents) when it is missing and create is set; errno tells why otherwise.
bool FindOrMakeFolder(const std::string& path, bool create);
