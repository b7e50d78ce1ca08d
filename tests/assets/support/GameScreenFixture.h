#pragma once
// The game as it starts, headless: the platform on fakes with the real
// display over the soft device at the game's 1024 x 768, the program's
// asset tree the built one (build/bin/assets), the game settings, the game
// object and the profiles, the window types registered as the game
// registers them (the shell's, then the menus', dialogs', maps' and
// overlay's), "scripts/mainloop.lua" run in the root screen and a new
// game's progress keys. The screens are
// then opened as the game opens them and drawn through the window manager.

#include <cstddef>
#include <string>
#include <vector>

#include "host/graphics/ArgbImage.h"
#include "tests/support/SoftRenderFixture.h"

class CGameMain;
class TWindowManager;

class GameScreenFixture : public SoftRenderFixture {
protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    void SetUp() override;
    void TearDown() override;

    CGameMain& Game();
    TWindowManager& Manager();

    // Runs the text in the root screen, as the game runs its start script.
    void Run(const std::string& text);
    // A global of the window script as text ("nil" when unset, numbers as
    // the script prints them).
    std::string Global(const char* name);
    // One frame of the window manager, whatever changed; what the window
    // shows then.
    TArgbImage DrawScreen();
    // A picture of the built asset tree, by its file name there.
    TArgbImage BuiltPicture(const std::string& name);
    // The log lines from that length of the log on that report a script
    // failure.
    std::vector<std::string> ScriptErrorsSince(size_t logLength);
};
