#pragma once
// The media formats the platform registers at start-up: the JPEG-2000 image
// decoders and the Ogg data source of the sound side. Until the decoders and
// the sound subsystem are built these do nothing.

void RegisterJpeg2000Formats();
// Frees what the image codec library keeps (at shutdown).
void ReleaseImageCodecs();
void RegisterOggDataSourceBuilder();
