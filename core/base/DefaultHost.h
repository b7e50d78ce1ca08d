#pragma once

struct THostServices;

// The process's own host services (the Linux backends), for the work done
// before the platform hands out its services or without a platform at all:
// strings are compared and files named while the game's entry function fills
// the settings map. Made on first use and kept until the process ends.
THostServices& DefaultHost();
