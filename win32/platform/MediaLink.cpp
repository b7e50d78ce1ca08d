/*
 * Holds empty start-up and shutdown hooks for the image codecs.
 */
#include "win32/platform/MediaLink.h"

void RegisterJpeg2000Formats() {}
void ReleaseImageCodecs() {}
