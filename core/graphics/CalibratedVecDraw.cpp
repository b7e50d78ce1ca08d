#include "core/graphics/CalibratedVecDraw.h"

TCalibratedVecDraw::TCalibratedVecDraw()
{
    // The drawer takes itself out again when it goes.
    TQzMiniVecDraw::SetInstance(&mDrawer);
}

bool TCalibratedVecDraw::Calibrate()
{
    if (mCalibrated)
        return false;
    mCalibrated = mDrawer.CalibrateRunOffsets();
    return mCalibrated;
}
