#pragma once

#include "game/shell/GameMain.h"

class IDisplayProbe;

// The full-screen mode the game asks for: on a desktop wider than 4:3 the
// first of 1280 x 800 and 1280 x 768 that the display does not refuse, else
// 1024 x 768 (1280 x 960 is asked then as well; its answer changes nothing);
// on any other desktop 1024 x 768 without asking. The desktop's aspect is
// kept. Without a probe, an attached device or its desktop mode, the
// geometry keeps what it held (1024 x 768, 4:3).
void ChooseDisplayMode(IDisplayProbe* probe, CGameMain::TDisplayGeometry& display);
