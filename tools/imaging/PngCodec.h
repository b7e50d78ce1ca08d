#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/imaging/Image.h"

// PNG through libpng: any colour type and depth in, 8-bit RGBA out. Writing
// stores no time or text, so the same picture gives the same bytes.
bool DecodePng(const std::vector<uint8_t>& bytes, TImage& image, std::string& error);
bool ReadPng(const std::string& path, TImage& image, std::string& error);
bool WritePng(const std::string& path, const TImage& image, std::string& error);
