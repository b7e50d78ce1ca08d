#pragma once
// Golden pictures of the rendering tests, kept as PNG files under
// tests/golden/soft_device/. With TW_WRITE_GOLDEN=1 in the environment
// (make golden) the pictures are written instead of compared.

#include "host/graphics/pixels/ArgbImage.h"

#include <string>

// Reads an 8-bit RGB or RGBA PNG; false when it cannot.
bool ReadPng(const std::string& path, TArgbImage& image);

// The part of a picture at (left, top) of that size, which must lie inside.
TArgbImage Cut(const TArgbImage& frame, int left, int top, int width, int height);

// Compares the picture with its golden file, each channel within the
// tolerance; a mismatch writes the picture beside the test as
// <name>.actual.png and fails the test.
void ExpectGolden(const std::string& name, const TArgbImage& image, int tolerance = 2);
