#pragma once
// Opens through "xdg-open", or starts the named program; the child is
// detached, so the game never waits for a browser.

#include "host/window/Shell.h"

class TShellXdg : public IShell {
public:
    bool Open(const std::string& file, const std::string& parameters) override;
};
