#pragma once
// The game as it starts, headless: the platform on fakes with the real
// display over the soft device at the game's 1024 x 768, the program's
// asset tree the built one (build/bin/assets), the game settings, the game
// object and the profiles, every window type registered as the game
// registers them, "scripts/mainloop.lua" run in the root screen and a new
// game's progress keys. The screens are then opened as the game opens them
// and drawn through the window manager; a player's input goes through the
// window system to the game's event loop.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/graphics/pixels/ArgbImage.h"
#include "tests/support/SoftRenderFixture.h"

class CGameMain;
class TWindow;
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
    // The frame at 1/factor of its size, each block of factor x factor
    // pixels as its mean, channel by channel.
    static TArgbImage Shrunk(const TArgbImage& frame, int factor);
    // The w x h part of the frame from (x, y).
    static TArgbImage Crop(const TArgbImage& frame, int x, int y, int w, int h);
    // A picture of the built asset tree, by its file name there.
    TArgbImage BuiltPicture(const std::string& name);
    // A file of the built asset tree as text; empty when missing.
    std::string BuiltText(const std::string& name);
    // The log lines from that length of the log on.
    std::vector<std::string> LogLinesSince(size_t logLength);
    // Those of them that report a script failure.
    std::vector<std::string> ScriptErrorsSince(size_t logLength);

    // The screen of the id opened as a map opens it: the script the game
    // answers is swapped into the top modal window.
    void SwitchTo(int32_t id);
    // The study as a player finds it on coming back from the torn letter:
    // its first words read, the letter pieced together and its flight over
    // (the study offers the words that lead to the letter while it is
    // torn). A test of the study's own frame then stays in the study.
    void MarkStudyEntered();
    // The window of the name below the top modal window, or null.
    TWindow* FindInTopModal(const char* name);

    // The player's mouse, through the window system: a move to the point,
    // then a press and a release there. Each message is taken by the game's
    // event loop with the events that follow it, up to the next idle one.
    void MoveMouse(int32_t x, int32_t y);
    void Click(int32_t x, int32_t y);
    // The same click made without waiting for a box that just opened.
    void ClickAtOnce(int32_t x, int32_t y);
    // The player's key (a virtual-key code), as the window system gives it:
    // down, its character, up.
    void PressKey(uint32_t key);
    // The clock moves on (a timer period of the game's windows by default)
    // and the event loop takes the idle event: the windows' timers run and
    // a frame is drawn.
    void Tick(uint32_t ms = 16);
    // Ticks until the condition holds, at most that many; whether it held.
    bool TickUntil(const std::function<bool()>& condition, int maxTicks);
    // The name of the top modal window, "(none)" without one.
    std::string TopModalName();
    // Every box over the game's screen closed as a player closes it (Escape
    // once its guard lets it), and the boxes the screen opens then, up to a
    // few, until the screen steps on under none.
    void CloseTheBoxes();

private:
    // Posts the message to the game's window and lets the event loop take
    // every event up to the next idle one.
    void Send(uint32_t message, uint32_t keys, int32_t x, int32_t y);
    void PumpUntilIdle();
};
