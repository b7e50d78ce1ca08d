#pragma once
// The portal handler on a fake host and a fake clock: the link posts to a
// TFakePortalHost, ticks and the play clock run on one TFakeClock, the
// master volume is recorded, and Deliver hands what the host sent to the
// game state as the window procedure does.

#include "core/base/Clock.h"
#include "core/online/MsnZylomHandler.h"
#include "core/online/PortalHostLink.h"
#include "core/runtime/GameState.h"
#include "host/net/FakePortalHost.h"
#include "host/system/FakeClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TFakePortalLink : public IPortalHostLink, public ITimerSource {
public:
    TFakePortalLink(TFakePortalHost& host, TFakeClock& clock) : mHost(host), mClock(clock) {}

    bool hostGiven = true;
    bool externalHost = false;
    bool captured = false;
    // "hold", "restore", "release" in order.
    std::vector<std::string> calls;

    bool HostExists() override { return hostGiven && mHost.IsAlive(); }
    void PostToHost(uint32_t message, const std::vector<THostCommandPiece>& pieces) override
    {
        if (!hostGiven)
            return;
        mHost.Post(HostCommandFrames(message, pieces));
    }
    uint32_t GetTickCount() override { return mClock.GetTime(); }
    bool IsExternalHostMode() override { return externalHost; }
    void ReleaseMouseCapture() override
    {
        if (captured)
            calls.push_back("release");
        captured = false;
    }
    void ShowHoldCursor() override { calls.push_back("hold"); }
    void RestoreGameCursor() override { calls.push_back("restore"); }
    uint32_t GetTimer() override { return mClock.GetTime(); }

private:
    TFakePortalHost& mHost;
    TFakeClock& mClock;
};

class TRecordingVolume : public TGameStateVolume {
public:
    float volume = 0.75f;
    std::vector<float> sets;
    float GetMasterVolume() override { return volume; }
    void SetMasterVolume(float v) override
    {
        volume = v;
        sets.push_back(v);
    }
};

class PortalFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers handlers as the run function does for these options.
    void Create(bool msn, bool zylom, bool aol = false);
    void Set(const char* name, const char* value) { state->SetState(name, value); }
    // The host's codes, as the window procedure hands them on.
    void Code(int code) { state->SetStateInt("windowmessage", code); }
    // Hands what the host sent to the game state.
    void Deliver();
    // The commands the host received since the last call.
    std::vector<std::string> TakeCommands();
    bool Held() { return state->QueryPauseGame(); }

    TFakeClock clock;
    TFakePortalHost host;
    TFakePortalLink link{host, clock};
    TRecordingVolume volume;
    TGameState* state = nullptr;
};
