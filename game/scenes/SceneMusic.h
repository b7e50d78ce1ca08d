#pragma once

class CGameScenario;

// The scenario's music takes the place of the music that plays, unless the
// scenario names none, names the one that plays, or nothing plays yet.
void SwitchSceneMusic(const CGameScenario& scenario);
