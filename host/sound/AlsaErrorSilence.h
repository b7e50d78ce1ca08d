#pragma once
// ALSA prints its own errors to the terminal (eight lines when a machine has
// no sound card, on every start). The sound device names the reason of a
// failure itself, so those lines are dropped: this installs an error
// handler that discards them, in the ALSA library SDL loads.

void SilenceAlsaErrors();
