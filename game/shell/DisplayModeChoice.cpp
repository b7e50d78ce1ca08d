/*
 * Fills the display geometry from the probe's answers, each needed for the next: the device, its
 * desktop mode, then the aspect. The default size is written before the wide modes are tried, so a
 * display that refuses both keeps it.
 */
#include "game/shell/DisplayModeChoice.h"

#include "game/shell/GameSize.h"
#include "host/window/DisplayProbe.h"

#include <optional>
#include <utility>

namespace {

// 4/3 as a float: an aspect must be above it (a NaN is not).
constexpr float kGameAspect = 1.3333334f;

}  // namespace

void ChooseDisplayMode(IDisplayProbe* probe, CGameMain::TDisplayGeometry& display)
{
    if (!probe)
        return;
    const std::optional<IDisplayProbe::TDevice> device = probe->PrimaryDevice();
    if (!device || !device->attachedToDesktop)
        return;
    const std::optional<IDisplayProbe::TMode> desktop = probe->DesktopMode(device->name);
    if (!desktop)
        return;
    display.aspect = static_cast<float>(desktop->width) / static_cast<float>(desktop->height);
    display.width = kGameWidth;
    display.height = kGameHeight;
    // A 1920 x 1080 desktop gives about 1.78 and goes on to the tests; 1024 x 768 gives exactly
    // the constant and stops here.
    if (!(display.aspect > kGameAspect))
        return;
    for (const auto& [width, height] : {std::pair{1280u, 800u}, std::pair{1280u, 768u}}) {
        if (probe->TestMode(device->name, width, height) != IDisplayProbe::ETest::BadMode) {
            display.width = static_cast<int32_t>(width);
            display.height = static_cast<int32_t>(height);
            return;
        }
    }
    probe->TestMode(device->name, 1280, 960);
}
