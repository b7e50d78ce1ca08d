#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The "ZXML" container: "ZXML", packed size and unpacked size (32-bit
// little-endian), then a zlib stream of the text.

bool IsZxmlContainer(const void* data, size_t size);

// Inflates the container into `text` (exactly the bytes zlib produced).
// False, with `text` empty, when the header is short, the packed size runs
// past the data, the unpacked size is beyond kMaxZxmlUnpackedSize or the
// stream does not inflate.
bool UnpackZxml(const void* data, size_t size, std::string& text);

// The container format made from text, as the tools and tests write it.
std::string PackZxml(const std::string& text);

constexpr uint32_t kMaxZxmlUnpackedSize = 64u << 20;
