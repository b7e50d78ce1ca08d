/*
 * Shifts place each byte, so the wire form does not depend on the machine's byte order.
 */
#include "host/net/HostFrame.h"

namespace {

// The lowest byte goes first: 0x400 is written as 00 04 00 00.
void PutWord(uint8_t* out, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(word >> (8 * i));
}

uint32_t GetWord(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

}  // namespace

void EncodeHostFrame(const THostFrame& frame, uint8_t out[kHostFrameBytes])
{
    PutWord(out, frame.message);
    PutWord(out + 4, frame.wParam);
    PutWord(out + 8, frame.lParam);
}

THostFrame DecodeHostFrame(const uint8_t bytes[kHostFrameBytes])
{
    return THostFrame{GetWord(bytes), GetWord(bytes + 4), GetWord(bytes + 8)};
}
