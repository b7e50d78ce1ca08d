#pragma once
// Records what would have been opened; starts nothing.

#include "host/window/Shell.h"

#include <utility>
#include <vector>

class TShellFake : public IShell {
public:
    std::vector<std::pair<std::string, std::string>> launches;
    bool fails = false;

    bool Open(const std::string& file, const std::string& parameters) override
    {
        launches.emplace_back(file, parameters);
        return !fails;
    }
};
