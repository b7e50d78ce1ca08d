#pragma once
// The host's side of the command protocol: rebuilds the texts the game posts
// as WM_USER (0x400) frames of 8 bytes each (wParam's bytes, then lParam's,
// little-endian); a text ends at its zero byte and the rest of that frame is
// padding. Frames of other message numbers are not part of a command.

#include "host/net/HostFrame.h"

#include <string>

class THostCommandAssembler {
public:
    // True when the frame ended a command, which is then in `command`.
    bool Add(const THostFrame& frame, std::string& command);

private:
    std::string mPending;
};
