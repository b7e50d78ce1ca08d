#pragma once
// The display probe over SDL2's video displays (video must be running, as
// the window system starts it): the first display is the primary device, its
// desktop mode SDL's, and a full-screen size is taken when the display lists
// a mode of that size. The dummy driver's one display runs 1024 x 768.

#include "host/window/DisplayProbe.h"

class TSdlDisplayProbe : public IDisplayProbe {
public:
    std::optional<TDevice> PrimaryDevice() override;
    std::optional<TMode> DesktopMode(const std::string& device) override;
    ETest TestMode(const std::string& device, uint32_t width, uint32_t height) override;
};
