#pragma once

class CGameScenario;

// How a scene window's music follows its scenario's.
enum class ESceneMusic {
    // The scenario's music takes the place of the music that plays, unless
    // the scenario names none, names the one that plays, or nothing plays.
    kSwitch,
    // The same, but a window that a preload builds leaves the music alone:
    // the player is still on another screen and hears its music.
    kSwitchUnlessPreload,
    // As kSwitchUnlessPreload, and a scene loaded anew also starts its music
    // when nothing plays.
    kStartUnlessPreload,
};

// The scenario's music in place of another that plays, unless the scenario
// names none or names the one that plays; with nothing playing it starts
// only when asked.
void SwitchSceneMusic(const CGameScenario& scenario, bool startWhenSilent = false);
