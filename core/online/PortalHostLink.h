#pragma once
// What the portal handler needs of the program around it: the host window
// (whether one is given and still exists, and posting to it), the system's
// millisecond tick count, the external-host mode, the mouse capture and the
// cursor while the host holds the game. The platform provides it.

#include "core/online/HostCommand.h"

#include <cstdint>
#include <vector>

class IPortalHostLink {
public:
    virtual ~IPortalHostLink() = default;

    // A host window was given and has not gone.
    virtual bool HostExists() = 0;
    // Posts the pieces of one command as messages of this number, never
    // blocking: all of them or, when the way to the host cannot take them
    // all, none (a host window, which takes them one by one, gets those
    // before the first it refuses, and that refusal is logged).
    virtual void PostToHost(uint32_t message, const std::vector<THostCommandPiece>& pieces) = 0;
    // Wraps at 2^32.
    virtual uint32_t GetTickCount() = 0;
    // The command line holds "-pq=".
    virtual bool IsExternalHostMode() = 0;
    // A window of this process lets go of the mouse, when one holds it.
    virtual void ReleaseMouseCapture() = 0;
    // While held: the game's own cursor off, the standard arrow on.
    virtual void ShowHoldCursor() = 0;
    // After the hold: the game's cursor image and its display back.
    virtual void RestoreGameCursor() = 0;
};
