#pragma once
// Two threads that take turns: the game's, which runs its own loop, and the
// test's, which plays. Only the one whose turn it is runs, so the test may
// look into the game (its windows, its script, its files) and post input
// while the game waits, and the game needs no lock of its own.

#include <condition_variable>
#include <mutex>

class TurnTaking {
public:
    // Before a game thread starts: the game has the first turn.
    void Restart();
    // Game thread: hands the turn to the test and waits for it back.
    void GameYields();
    // Game thread: the game has ended; the test keeps the turn for good.
    void GameEnds();
    // Test thread: hands the turn to the game and waits for it back; false
    // when the game has ended.
    bool TestYields();
    // Test thread: waits for the first turn (the game's start-up).
    bool WaitForTestTurn();
    bool GameEnded();

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mGameTurn = true;
    bool mEnded = false;
};
