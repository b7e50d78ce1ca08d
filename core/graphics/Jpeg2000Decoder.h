#pragma once

#include <cstdint>

// Decodes a JPEG-2000 file of the file layer (disk, pack member or memory
// file), a JP2 file or a bare codestream, into a square BGRA buffer
// (core/graphics/SquareImage.h) over which the image is edge-extended: each
// row repeats its last pixel to the right, and the last row repeats below.
//
// Colour images take red, green and blue from their first three colour
// components; a missing or unreadable one (another size, as a subsampled
// component has) leaves its byte 0. The opacity component, which only a JP2
// file's channel definitions name, gives the alpha bytes and sets alpha;
// without one the alpha bytes are 255 and alpha is false. Grey images put
// their one component in blue, green and red with alpha 255 (all zero when
// it cannot be read); an opacity component fills the alpha bytes and sets
// alpha, otherwise alpha is left as the caller set it.
//
// Fails, with pixels null, for an unknown format, a damaged stream, a side of
// 0 or above kMaxImageSide, or a component of more than 8 bits.
bool DecodeJpeg2000(const char* name, uint8_t*& pixels, uint32_t& width, uint32_t& height, uint32_t& size, bool& alpha);

void FreeJpeg2000Pixels(uint8_t* pixels);
