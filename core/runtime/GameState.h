#pragma once

#include <map>

#include "core/base/String.h"

class TGameStateHandler;

// The master volume as the game state needs it to mute and unmute the game;
// the sound side provides it.
class TGameStateVolume {
public:
    virtual ~TGameStateVolume() = default;
    virtual float GetMasterVolume() = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

// The one table of named game-state values shared by native code, scripts
// and the registered handlers. Every change is offered to the handlers and
// every read passes through them.
class TGameState {
public:
    virtual ~TGameState();

    // Null until the platform allows creation; created on first use after.
    static TGameState* GetInstance();
    static void DestroyInstance();
    static void AllowCreation(bool allowed);

    // Handlers live in a process-wide list that owns them, so they may be
    // added before the table exists.
    static void AddHandler(TGameStateHandler* handler);

    // Used for muting (also by handlers that mute); without one, "mute" only
    // stores its value.
    static void SetVolumeControl(TGameStateVolume* volume);
    static TGameStateVolume* GetVolumeControl();

    TString GetState(const TString& name);

    // "++" before the name or before the value stores the current value plus
    // one instead of the given value.
    void SetState(TString name, TString value);
    void SetStateInt(const TString& name, int value);

    bool QueryRestartMode();
    bool QueryJumpToMenu();
    bool QueryMuteGame();
    bool QueryPauseGame();

private:
    TGameState() = default;
    void ApplyMute(const TString& before, const TString& after);

    std::map<TString, TString> mValues;
    float mSavedVolume = 0.0f;
};
