#pragma once
// One message between the game and a hosting portal's program: the message
// number and its two parameters, carried on the wire as 12 bytes, three
// little-endian 32-bit words in this order.

#include <cstddef>
#include <cstdint>

struct THostFrame {
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;

    bool operator==(const THostFrame&) const = default;
};

constexpr size_t kHostFrameBytes = 12;

void EncodeHostFrame(const THostFrame& frame, uint8_t out[kHostFrameBytes]);
THostFrame DecodeHostFrame(const uint8_t bytes[kHostFrameBytes]);
