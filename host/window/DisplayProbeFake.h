#pragma once
// A display probe for tests: the device, its desktop mode and the sizes it
// takes are set by hand, and every call is logged in order.

#include "host/window/DisplayProbe.h"

#include <set>
#include <utility>
#include <vector>

class TDisplayProbeFake : public IDisplayProbe {
public:
    // Empty: the enumeration fails.
    std::optional<TDevice> device = TDevice{"display0", true};
    // Empty: the desktop mode cannot be read.
    std::optional<TMode> desktop = TMode{1024, 768};
    // Sizes a test takes; every other size is a bad mode.
    std::set<std::pair<uint32_t, uint32_t>> accepted;
    // "PrimaryDevice", "DesktopMode display0", "TestMode 1280x800", ...
    std::vector<std::string> calls;

    std::optional<TDevice> PrimaryDevice() override;
    std::optional<TMode> DesktopMode(const std::string& name) override;
    ETest TestMode(const std::string& name, uint32_t width, uint32_t height) override;
};
