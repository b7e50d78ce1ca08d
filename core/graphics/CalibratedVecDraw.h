#pragma once

#include "core/graphics/QzMiniVecDraw.h"

// The vector drawer that text draws with, for as long as this object lives:
// installed as TQzMiniVecDraw's instance when made, and calibrated against
// the line rule of the renderer's device. The platform holds one from its
// first display mode on; a test that draws text on a device holds one the
// same way. Main thread only.
class TCalibratedVecDraw {
public:
    TCalibratedVecDraw();
    TCalibratedVecDraw(const TCalibratedVecDraw&) = delete;
    TCalibratedVecDraw& operator=(const TCalibratedVecDraw&) = delete;

    // Runs the calibration unless one has already drawn; a calibration that
    // could not draw (no display, no render target) is tried again on the
    // next call. True when one drew now: it drew on the screen's target.
    bool Calibrate();
    bool IsCalibrated() const { return mCalibrated; }
    TQzMiniVecDraw& Drawer() { return mDrawer; }

private:
    TQzMiniVecDraw mDrawer;
    bool mCalibrated = false;
};
