/*
 * Collects the bytes of command frames in mPending until a zero byte ends the text.
 */
#include "host/net/HostCommandAssembler.h"

namespace {
constexpr uint32_t kCommandMessage = 0x400;
}

bool THostCommandAssembler::Add(const THostFrame& frame, std::string& command)
{
    if (frame.message != kCommandMessage)
        return false;
    for (int i = 0; i < 8; ++i) {
        const uint32_t word = i < 4 ? frame.wParam : frame.lParam;
        // For i = 5 this is bits 8 to 15 of lParam, the frame's sixth byte.
        const char c = static_cast<char>(word >> (8 * (i % 4)));
        if (c == '\0') {
            command.swap(mPending);
            mPending.clear();
            return true;
        }
        mPending += c;
    }
    return false;
}
