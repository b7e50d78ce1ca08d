#pragma once
// The X server's window dumps as xwd writes them: a header of 32-bit
// big-endian fields, the window's name, the colour map, then the pixels in
// the byte order the header names. Only the true-colour dumps of 24 and 32
// bits a pixel that the virtual X server gives are read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/graphics/pixels/ArgbImage.h"

// False, with the reason, for bytes that break the layout or a kind of
// dump not read here; image is then left as it was.
bool DecodeXwd(const uint8_t* data, size_t size, TArgbImage& image, std::string& error);
