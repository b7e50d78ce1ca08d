#pragma once

#include "game/scenes/HuntDialogsLocation.h"

// The professor's house in the village ("village_prof_housewindow", screen
// 10014): the start dialog, the hunt, then the final dialog and the
// go-to-map dialog in turn. Leaving after the final dialog deletes its
// scenario and the merchant house's (10012).
class CVillageProfHouse : public CHuntDialogsLocation {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CVillageProfHouse, CHuntDialogsLocation)

    CVillageProfHouse();
};
