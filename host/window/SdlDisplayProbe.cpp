/*
 * Answers questions about the displays from SDL's lists and switches no mode. The name that
 * PrimaryDevice gives out is turned back into an index for the other two queries, so an unknown
 * name asks about the first display.
 */
#include "host/window/SdlDisplayProbe.h"

#include <SDL.h>

namespace {

// The display of the name, else the first.
int DisplayIndex(const std::string& device)
{
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        const char* name = SDL_GetDisplayName(i);
        if (name && device == name)
            return i;
    }
    // Also reached with no display at all; SDL then refuses the index, and the callers report an
    // empty mode or Failed.
    return 0;
}

}  // namespace

std::optional<IDisplayProbe::TDevice> TSdlDisplayProbe::PrimaryDevice()
{
    if (SDL_GetNumVideoDisplays() < 1)
        return std::nullopt;
    const char* name = SDL_GetDisplayName(0);
    return TDevice{name ? name : "", true};
}

std::optional<IDisplayProbe::TMode> TSdlDisplayProbe::DesktopMode(const std::string& device)
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(DisplayIndex(device), &mode) != 0 || mode.w <= 0 || mode.h <= 0)
        return std::nullopt;
    return TMode{static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h)};
}

IDisplayProbe::ETest TSdlDisplayProbe::TestMode(const std::string& device, uint32_t width, uint32_t height)
{
    const int display = DisplayIndex(device);
    const int count = SDL_GetNumDisplayModes(display);
    // A negative count is SDL's error, while a display that lists no modes ends as BadMode.
    if (count < 0)
        return ETest::Failed;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0 && static_cast<uint32_t>(mode.w) == width &&
            static_cast<uint32_t>(mode.h) == height)
            return ETest::Accepted;
    }
    return ETest::BadMode;
}
