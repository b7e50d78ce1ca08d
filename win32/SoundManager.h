#pragma once
// The sound manager as the platform drives it: made once, started, updated on
// every idle pass, paused while the game is inactive. This stand-in plays
// nothing until the sound subsystem replaces it.

class TSoundManager {
public:
    virtual ~TSoundManager() = default;
    virtual void Init() {}
    virtual void Update() {}
    virtual void Pause(bool paused) { mPaused = paused; }
    bool IsPaused() const { return mPaused; }

private:
    bool mPaused = false;
};
