/*
 * Takes size, depth and refresh rate from SDL's first display, leaving the configuration untouched
 * when SDL's video is not running or the query fails.
 */
#include "host/graphics/device/SdlDesktop.h"

#include <SDL.h>

#include <algorithm>

void UseSdlDesktop(TSoftDeviceConfig& config)
{
    SDL_DisplayMode desktop;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return;
    // Only two depths come out: a 24-bit format counts as 32, a 15-bit one as 16.
    int bits = SDL_BITSPERPIXEL(desktop.format) > 16 ? 32 : 16;
    config.desktop = TDisplayMode{desktop.w, desktop.h, bits, desktop.refresh_rate ? desktop.refresh_rate : 60};
    for (TSoftAdapter& adapter : config.adapters) {
        for (int modeBits : {16, 32}) {
            TDisplayMode mode{desktop.w, desktop.h, modeBits, config.desktop.refreshRate};
            auto same = [&](const TDisplayMode& m) {
                return m.width == mode.width && m.height == mode.height && m.bitsPerPixel == mode.bitsPerPixel;
            };
            // Refresh rate is not compared, so a listed mode of equal size and depth keeps its own
            // rate.
            if (std::none_of(adapter.modes.begin(), adapter.modes.end(), same))
                adapter.modes.push_back(mode);
        }
    }
}
