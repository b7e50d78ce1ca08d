#pragma once

#include "game/scenes/HuntDialogsLocation.h"

// The research area ("research_areawindow"), the camp before
// the temples: its start dialog on the first visit, the hunt, then its final
// dialog once; without the particle overlay the hunt ends on the count of
// items left alone. A press stops there; leaving keeps its scenario, so the
// items found stay found.
class CResearchArea : public CHuntDialogsLocation {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CResearchArea, CHuntDialogsLocation)

    CResearchArea();
};
