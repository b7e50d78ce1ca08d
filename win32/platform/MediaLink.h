#pragma once
// The media formats the platform registers at start-up: the JPEG-2000 image
// decoders.
//
// The JPEG-2000 codec library keeps no process-wide state: its decoder
// (core/graphics/Jpeg2000Decoder.h) needs no registration and leaves nothing
// to free at shutdown, so these two do nothing.
void RegisterJpeg2000Formats();
void ReleaseImageCodecs();
