#pragma once

#include <cstdint>

#include "core/windows/Window.h"

// A window laid over a box as it opens, in front of everything in it: a click
// whose press reaches the box in its first half second is ignored, button
// and all, so that the clicks a player was making at what came before (an
// opening skipped, a search) do not close the box unread. The pointer is not
// shown to the box's buttons meanwhile either, so that none can take it for
// itself; later presses and their clicks pass on to the windows behind.
class CClickGuard : public TWindow {
public:
    static constexpr uint32_t kSettleMilliseconds = 500;

    // The guard over the whole of the box; the box owns it.
    static CClickGuard* Cover(TWindow& box);

    // The box's first half second is over.
    bool IsSettled() const;

    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    // Hovering is the business of the windows behind.
    bool OnMouseHover(const TPoint&) override { return false; }

private:
    uint32_t mOpenedAt = 0;
    // A press came too soon: its release is ignored too.
    bool mPressIgnored = false;
};
