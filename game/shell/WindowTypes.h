#pragma once
// The window types a folder builds, as a list its registration hands the
// window manager: scripts make windows by these names.

#include <vector>

#include "core/windows/Window.h"

class TWindowManager;

struct TWindowType {
    const char* name;
    TWindowCreator creator;
};

using TWindowTypes = std::vector<TWindowType>;

void RegisterWindowTypes(TWindowManager& manager, const TWindowTypes& types);
