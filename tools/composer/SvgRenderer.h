#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/imaging/Image.h"

// Drawings rendered by rsvg-convert (librsvg), read back from its output.
// A width or height of 0 lets rsvg-convert keep the drawing's shape; both 0
// renders at the drawing's own size.
bool RenderSvgFile(const std::string& path, int width, int height, TImage& image, std::string& error);
// The same for SVG text made on the spot (text layers).
bool RenderSvgText(const std::string& svg, int width, int height, TImage& image, std::string& error);
// SVG text as a "data:" URI, for an <image> nested in a sheet.
std::string SvgDataUri(const uint8_t* svg, size_t size);
// Whether rsvg-convert draws a drawing nested in a sheet as an <image> of
// SVG data, as the atlas's sheets need: librsvg leaves that to the SVG
// loader of gdk-pixbuf, a package of its own that a minimal install lacks.
// False with the line that names what is missing.
bool CanDrawNestedDrawings(std::string& error);
