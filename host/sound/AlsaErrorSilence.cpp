/*
 * Swaps ALSA's global error handler for an empty one, so its messages vanish.
 */
#include "host/sound/AlsaErrorSilence.h"

#include <alsa/asoundlib.h>

namespace {

void DiscardAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceAlsaErrors() { snd_lib_error_set_handler(&DiscardAlsaError); }
