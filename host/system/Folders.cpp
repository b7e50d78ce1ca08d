#include "host/system/Folders.h"

#include <filesystem>

bool FindOrMakeFolder(const std::string& path, bool create)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return true;
    if (!create)
        return false;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}
