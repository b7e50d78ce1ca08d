#pragma once
// What the game asks of the display before it opens its own: the primary
// display device, the mode its desktop runs in, and whether a full-screen
// mode of a given size would be taken (asked only, nothing changes).
// Backends: TSdlDisplayProbe (SDL2's displays) and TDisplayProbeFake
// (scripted answers and a log of the calls).

#include <cstdint>
#include <optional>
#include <string>

class IDisplayProbe {
public:
    struct TDevice {
        std::string name;
        bool attachedToDesktop = false;
    };
    struct TMode {
        uint32_t width = 0;
        uint32_t height = 0;
    };
    // A mode test: taken, refused as a mode the device does not have, or
    // failed for another reason.
    enum class ETest { Accepted, BadMode, Failed };

    virtual ~IDisplayProbe() = default;

    // Empty when no device can be enumerated.
    virtual std::optional<TDevice> PrimaryDevice() = 0;
    // The desktop mode of the named device; empty when it cannot be read.
    virtual std::optional<TMode> DesktopMode(const std::string& device) = 0;
    virtual ETest TestMode(const std::string& device, uint32_t width, uint32_t height) = 0;
};
