#pragma once
// The whole game as a player meets it, headless: the real program's main
// function with its real content (the built asset tree) on the host fakes,
// the display over the soft device, the fake clock. The game runs on a
// thread of its own and hands the turn to the test at its idle passes
// (each pass moves the clock one frame on); the test plays through the
// window system's input, as a player would, and looks at the windows, the
// frames, the log and the player's files between passes. A run ends when
// the game's main function returns; another run may follow on the same
// player folder.

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/windows/ClassId.h"
#include "host/graphics/pixels/ArgbImage.h"
#include "tests/assets/support/TurnTaking.h"
#include "tests/support/DisplayFixture.h"

class TPlatform;
class TWindow;
class TWindowManager;

class PlaythroughFixture : public DisplayFixture {
public:
    // The clock's step at each idle pass: about 60 frames a second.
    static constexpr uint32_t kPassMs = 16;

protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the platform and starts the game's main function; the test has
    // the turn again once the game first waits for input.
    void StartRun();
    // Asks the game to close as the window's close box does and lets it run
    // to its end; false when it did not end within the time.
    bool CloseRun(uint32_t budgetMs = 20000);
    bool Running();

    // Lets the game run that many idle passes.
    void Passes(int count);
    // Lets the game run until the condition holds, at most the time (game
    // milliseconds); a failure of the test, naming what was waited for,
    // when it never did.
    bool Until(const std::string& what, const std::function<bool()>& condition, uint32_t budgetMs = 30000);

    TWindowManager& Manager();
    // The first window of the name anywhere under the root, shown with all
    // its ancestors up to its modal window; null otherwise.
    TWindow* ShownWindow(const std::string& name);
    // The first shown window of the class (as TWindow::IsKindOf), or null.
    TWindow* ShownWindowOfKind(TClassId kind);
    // The name of the top modal window ("" for none).
    std::string TopModalName();

    // Input as a player gives it, in the game's coordinates.
    void MoveMouse(int x, int y);
    void Click(int x, int y);
    // The button pressed at the point, and let go there: a click in two
    // halves, between which the game runs on.
    void Press(int x, int y);
    // The game runs that many passes after the release; none leaves it in
    // the queue, for what is posted next to follow it in the same pass.
    void Release(int x, int y, int passes = 3);
    // A click the game reads late, as a busy frame or a quick hand leaves
    // it: pressed and let go at the point, which only the button messages
    // name, while the pointer has already gone on to the other point (its
    // move comes after them).
    void ClickLate(int x, int y, int goneToX, int goneToY);
    // A click read on the next frame, the pointer's jump to the point
    // coming with it, as a quick hand clicks a button: the move lets go of
    // the window the pointer lit before, which else takes the press.
    void ClickAtOnce(int x, int y);
    // Waits for the window to be shown (and a box that holds it to take
    // clicks), then clicks its middle.
    bool ClickWindow(const std::string& name, uint32_t budgetMs = 30000);
    // The text (UTF-8) typed as the window system's text input gives it.
    void Type(const std::string& text);
    // A key pressed and let go (a virtual key code).
    void PressKey(uint32_t virtualKey);
    // Moves the pointer onto the middle of the window (shown or not), as a
    // player points at a place before it lights up.
    void PointAt(const std::string& name);
    // The pointer goes out of the game's window.
    void LeaveWindow();

    // The text a shown text window (or text edit) holds, "" otherwise.
    std::string ShownText(const std::string& name);

    // Runs script text in the top modal window, as the game's own scripts run.
    void RunScript(const std::string& text);
    std::string GameState(const std::string& key);

    // What the window shows now; also kept as <number>_<stage>.png in the
    // test's output folder.
    TArgbImage Screenshot(const std::string& stage);
    // The log of the run, or of the last one once it ended (each run begins
    // the log anew in the player folder).
    std::string GameLog();
    // Its lines that tell of a script failure or of content the game could
    // not load.
    std::vector<std::string> LoggedProblems();

    // The bytes of a file of the player folder (empty when missing).
    std::vector<uint8_t> UserFileBytes(const std::string& name);
    // The player folder of the last run begun.
    std::string UserFolder();

    std::string outputFolder;
    // Called at every idle pass on the game's thread, with the number of
    // passes since the first run began: what a test injects at given
    // frames.
    std::function<void(int pass)> onPass;
    int Pass() const { return mPass; }
    void RestartPassCount() { mPass = 0; }

private:
    void GameThread();
    int GameStarts(TPlatform& running);

    TurnTaking mTurns;
    std::thread mGame;
    int mPassesLeft = 0;
    int mPass = 0;
    int mShots = 0;
    std::string mUserFolder;
};
