#pragma once

#include "game/scenes/HuntDialogsLocation.h"

// The village's storage shed ("village_storagewindow", screen 10013): the
// start dialog, the hunt and one final dialog. Leaving after the final
// dialog deletes its scenario.
class CVillageStorage : public CHuntDialogsLocation {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CVillageStorage, CHuntDialogsLocation)

    CVillageStorage();
};
