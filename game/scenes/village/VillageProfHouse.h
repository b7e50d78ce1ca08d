#pragma once

#include "game/scenes/HuntDialogsLocation.h"

// The professor's house in the village ("village_prof_housewindow"):
// the start dialog, the hunt, then the final dialog and the
// go-to-map dialog in turn. The go-to-map dialog names where the launch's
// parts still are: "village_PH_go_map" when none is left elsewhere, else
// that name with the places' ending (`VillageErrands`). Leaving after the
// final dialog deletes its scenario and the merchant house's.
class CVillageProfHouse : public CHuntDialogsLocation {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CVillageProfHouse, CHuntDialogsLocation)

    CVillageProfHouse();

protected:
    TString GoMapDialog() const override;
};
