/*
 * Empty bodies let callers run without any image codec.
 */
#include "win32/MediaLink.h"

void RegisterJpeg2000Formats() {}
void ReleaseImageCodecs() {}
