#include "host/system/Folders.h"

#include <cerrno>
#include <filesystem>

bool FindOrMakeFolder(const std::string& path, bool create)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return true;
    if (create) {
        std::filesystem::create_directories(path, error);
        std::error_code made;
        if (std::filesystem::is_directory(path, made))
            return true;
    }
    // Something other than a folder at the path is found without an error.
    errno = error ? error.value() : ENOTDIR;
    return false;
}
