#include "core/settings/Config.h"
#include "game/shell/StandInGameMain.h"
#include "win32/platform/PlatformRun.h"

int main()
{
    SetConfig("gamename", "Tarnwick Trail");
    SetConfig("utf8mode", "1");
    PlatformRun(&StandInGameMain, false);
    return 0;
}
