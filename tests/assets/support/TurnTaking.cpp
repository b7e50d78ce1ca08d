/*
 * Passes a turn between two threads with two flags under one mutex and a condition variable that
 * wakes either side. The waits test the flag itself, so a turn handed over before the other side
 * waits isn't lost.
 */
#include "tests/assets/support/TurnTaking.h"

void TurnTaking::Restart()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mGameTurn = true;
    mEnded = false;
}

void TurnTaking::GameYields()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mGameTurn = false;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return mGameTurn; });
}

void TurnTaking::GameEnds()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Both flags change under one lock, so a waiting TestYields wakes, sees the end and returns
    // false.
    mEnded = true;
    mGameTurn = false;
    mChanged.notify_all();
}

bool TurnTaking::TestYields()
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (mEnded)
        return false;
    mGameTurn = true;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return !mGameTurn; });
    return !mEnded;
}

bool TurnTaking::WaitForTestTurn()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mChanged.wait(lock, [this] { return !mGameTurn; });
    return !mEnded;
}

bool TurnTaking::GameEnded()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEnded;
}
