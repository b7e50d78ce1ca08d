#pragma once
// The soft device's desktop taken from SDL's, for real runs in a window.

#include "host/graphics/device/SoftAdapter.h"

// Makes the configured desktop SDL's (when SDL's video runs) and lists its
// size among every adapter's display modes.
void UseSdlDesktop(TSoftDeviceConfig& config);
