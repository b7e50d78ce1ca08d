#pragma once

#include <cstdint>

#include "core/graphics/Sprite.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"

class TSlider;

// The options dialog ("OptionsWindow"): an optional background picture, and
// the controls of its script set from the current player's settings: the
// toggles "FullScreenText", "mutebox", "cursorbox" and "helpbox", and the
// sliders "sfxlevelslider" and "musiclevelslider", whose moves set the sound
// groups' volumes and store the levels (in thousandths). What the toggles do
// is the script's affair. The script functions "SaveVolumes" and
// "UpdateSettings" act on the window made last and do nothing once it is
// gone.
class COptions : public TWindow {
public:
    COptions();
    ~COptions() override;

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(COptions, TWindow)

    void Init(TWindowStyle& style) override;
    // Puts the stored settings into the controls.
    void PostCreate(TWindowStyle& style) override;
    void Draw() override;
    // A slider that moved sets its volumes and stores its level.
    bool OnMessage(TMessage* message) override;

    // Stores both sliders' levels without changing a volume.
    void SaveVolumes();
    // Puts the stored settings into the controls again.
    void UpdateSettings();

    // A slider's value as a stored level: a level stored and shown again
    // comes back as it was.
    static int32_t LevelOf(float value);

private:
    // The script functions, bound to this window (the glue file of the folder).
    void BindScriptFunctions();
    TSlider* FindSlider(const char* name);

    TSpritePtr mBackground;
    TOwnedScriptFunctions mScriptFunctions;
};
