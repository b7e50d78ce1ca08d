#pragma once
// The media formats the platform registers at start-up: the JPEG-2000 image
// decoders. Until the decoders are built these do nothing.

void RegisterJpeg2000Formats();
// Frees what the image codec library keeps (at shutdown).
void ReleaseImageCodecs();
