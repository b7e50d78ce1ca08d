/*
 * Ties a uniquely named folder to an object's lifetime, from mkdtemp to recursive removal.
 */
#include "host/system/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

TTempFolder::TTempFolder()
{
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string((base && base[0] == '/') ? base : "/tmp") + "/tw-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    mPath = pattern;
}

TTempFolder::~TTempFolder()
{
    // Passed so that a failed removal is ignored, not thrown.
    std::error_code error;
    std::filesystem::remove_all(mPath, error);
}
